// Edit mode and the Chunk marks in the real main window: keys and clicks sent to
// the widgets, the results read back from the widgets and from the file on disk.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <filesystem>

#include "app/app.h"
#include "convert/convert.h"
#include "core/test_support.h"
#include "qt/form_host.h"
#include "qt/main_window_look.h"
#include "qt/qt_test_support.h"
#include "qt/qt_ui.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;
using vt::test::patternBytes;
using vt::test::readFile;
using vt::test::writeFile;

struct EditAndMarksQt : RealMainWindow {
    std::string path;
    std::string original = patternBytes(10000);

    EditAndMarksQt() {
        path = writeFile(tmp.file("data.bin"), original);
        app->start(path);
    }

    void click(const Control& button) {
        qobject_cast<QAbstractButton*>(host->widgetFor(button))->click();
    }
    /// Puts the focus into the box with its text selected, as a user about to retype it.
    void focusBox(const Control& box) {
        host->flushPending();
        QWidget* w = host->widgetFor(box);
        w->setFocus();
        ASSERT_TRUE(waitFor([w] { return QApplication::focusWidget() == w; }));
        if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
        if (auto* rich = qobject_cast<QTextEdit*>(w)) rich->selectAll();
    }
};

TEST_F(EditAndMarksQt, EditButtonGridKeysAndSave) {
    ASSERT_TRUE(activate(host->topLevel()));
    click(f().edit);
    host->flushPending();
    ASSERT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(qobject_cast<QAbstractButton*>(host->widgetFor(f().edit))->text(), "Save");
    EXPECT_FALSE(host->widgetFor(f().HStart)->isEnabled());
    EXPECT_FALSE(host->actionFor(f().opn)->isEnabled());
    EXPECT_EQ(backOf(0, 1), QColor(0, 255, 0));  // the cursor pair
    EXPECT_EQ(backOf(0, 17), QColor(Qt::white));

    // The Show Window stands still: the scroll bar takes no press.
    QWidget* down = host->widgetFor(f().VSDW);
    sendMouse(down, QEvent::MouseButtonPress, down->rect().center());
    sendMouse(down, QEvent::MouseButtonRelease, down->rect().center());
    EXPECT_EQ(app->st.ShowStart, 0);
    EXPECT_TRUE(app->st.InputPending);

    typeText("41");
    EXPECT_EQ(cellText(0, 1), "41");
    EXPECT_EQ(cellText(0, 17), "A");
    // The grid's own arrow keys move the cursor and keep a partly typed cell.
    typeKey(Qt::Key_Right);
    typeText("7");
    typeKey(Qt::Key_Down);
    EXPECT_EQ(f().tabe.row(), 1);
    EXPECT_EQ(f().tabe.col(), 3);
    EXPECT_EQ(cellText(0, 3), "7");
    EXPECT_EQ(backOf(0, 1), QColor(255, 0, 0));
    EXPECT_EQ(backOf(0, 3), QColor(255, 0, 0));
    EXPECT_EQ(backOf(0, 19), QColor(255, 0, 0));

    click(f().edit);
    ASSERT_FALSE(ui.messages.empty());
    std::string expected = original;
    expected[0] = 0x41;
    expected[2] = 0x07;
    EXPECT_TRUE(readFile(path) == expected);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(host->widgetFor(f().edit))->text(), "Edit");
    EXPECT_TRUE(host->widgetFor(f().HStart)->isEnabled());
    EXPECT_EQ(cellText(0, 3), "07");
    EXPECT_EQ(backOf(0, 3), QColor(Qt::white));
    EXPECT_EQ(backOf(0, 19), QColor(0, 255, 0));
}

TEST_F(EditAndMarksQt, DoubleClickOnACellEditsThatByte) {
    ASSERT_TRUE(activate(host->topLevel()));
    host->flushPending();
    // The character cell of offset 0x25 (row 2, byte column 5).
    QWidget* viewport = grid()->viewport();
    const QPoint at = grid()->visualRect(grid()->model()->index(2, 22)).center();
    sendMouse(viewport, QEvent::MouseMove, at, Qt::NoButton);
    sendMouse(viewport, QEvent::MouseButtonPress, at);
    sendMouse(viewport, QEvent::MouseButtonRelease, at);
    sendMouse(viewport, QEvent::MouseButtonDblClick, at);
    sendMouse(viewport, QEvent::MouseButtonRelease, at);
    host->flushPending();
    ASSERT_EQ(f().edit.caption(), "Save");
    EXPECT_EQ(f().tabe.row(), 2);
    EXPECT_EQ(f().tabe.col(), 22);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(backOf(2, 6), QColor(0, 255, 0));

    // A click in edit mode moves the cursor: two hexadecimal digits go into the
    // number cell of the same byte.
    const QPoint number = grid()->visualRect(grid()->model()->index(2, 6)).center();
    sendMouse(viewport, QEvent::MouseButtonPress, number);
    sendMouse(viewport, QEvent::MouseButtonRelease, number);
    EXPECT_EQ(f().tabe.col(), 6);
    typeText("5a");
    EXPECT_EQ(cellText(2, 6), "5A");
    EXPECT_EQ(cellText(2, 22), "Z");
    click(f().edit);
    std::string expected = original;
    expected[0x25] = 0x5A;
    EXPECT_TRUE(readFile(path) == expected);
}

TEST_F(EditAndMarksQt, CancelLeavesTheFileAsItWas) {
    ASSERT_TRUE(activate(host->topLevel()));
    click(f().edit);
    typeText("ffee");
    click(f().Cancel);
    EXPECT_TRUE(readFile(path) == original);
    EXPECT_EQ(cellText(0, 1).toStdString(), convert::Hex2(vt::test::patternByte(0)));
    EXPECT_NE(QApplication::focusWidget(), grid());
}

TEST_F(EditAndMarksQt, AFileThatMayOnlyBeReadSaysSoInTheTitleAndEditTellsWhy) {
    // As a file opened without write permission is (the core's tests make real ones).
    app->st.ReadOnly = true;
    f().RefreshShowWindow();
    ASSERT_TRUE(activate(host->topLevel()));
    EXPECT_TRUE(
        host->topLevel()->windowTitle().startsWith("Vantrope | Filename: data.bin [read-only] ("));
    ui.messages.clear();
    click(f().edit);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt,
              "The file is read-only: it can be viewed, but not changed.\r\n" + path);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(host->widgetFor(f().edit))->text(), "Edit");
    EXPECT_TRUE(host->widgetFor(f().HStart)->isEnabled());
    EXPECT_FALSE(app->st.InputPending);
    EXPECT_TRUE(readFile(path) == original);
}

TEST_F(EditAndMarksQt, MarkBoxesTakeTypedEntries) {
    ASSERT_TRUE(activate(host->topLevel()));
    focusBox(f().mdstart);
    typeText("300");
    typeKey(Qt::Key_Return);
    EXPECT_EQ(app->st.MarkStart, 300);
    EXPECT_EQ(app->st.MarkEnd, 9999);
    EXPECT_EQ(textOf(f().MHStart), "0000012C");

    focusBox(f().MHEnd);
    typeText("1f4");
    typeKey(Qt::Key_Return);
    EXPECT_EQ(app->st.MarkEnd, 500);
    EXPECT_EQ(textOf(f().MHEnd), "000001F4");  // no line break entered the box
    EXPECT_EQ(textOf(f().mdend), "500");

    // A rejected entry leaves the typed text and the frozen grid.
    focusBox(f().mdstart);
    typeText("5E-1");
    typeKey(Qt::Key_Return);
    EXPECT_EQ(app->st.MarkStart, 300);
    EXPECT_EQ(textOf(f().mdstart), "5E-1");
    EXPECT_TRUE(app->st.InputPending);
    typeKey(Qt::Key_Escape);
    EXPECT_EQ(textOf(f().mdstart), "300");
    EXPECT_FALSE(app->st.InputPending);
}

TEST_F(EditAndMarksQt, PopupItemsSetTheMarksOnTheClickedCell) {
    app->st.ShowStart = 1000;
    f().RefreshShowWindow();
    f().MSrow = 2;
    f().MScol = 20;
    host->actionFor(f().popmstart)->trigger();
    EXPECT_EQ(app->st.MarkStart, 1035);
    EXPECT_EQ(backOf(2, 4), QColor(255, 255, 0));
    EXPECT_EQ(backOf(2, 20), QColor(255, 255, 0));
    f().MSrow = 3;
    f().MScol = 1;
    host->actionFor(f().popmend)->trigger();
    EXPECT_EQ(app->st.MarkEnd, 1048);
    EXPECT_EQ(backOf(3, 1), QColor(255, 0, 255));
    host->actionFor(f().popmdefault)->trigger();
    EXPECT_EQ(textOf(f().Mdsize), "10.000");
    // The item "Edit" starts edit mode on that cell.
    f().MSrow = 4;
    f().MScol = 18;
    host->actionFor(f().popedit)->trigger();
    EXPECT_EQ(f().tabe.row(), 4);
    EXPECT_EQ(f().tabe.col(), 18);
    EXPECT_EQ(backOf(4, 2), QColor(0, 255, 0));
}

}  // namespace
}  // namespace vt::qt

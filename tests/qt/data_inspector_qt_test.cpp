// The Data Inspector in the real windows: opened with Ctrl+I beside the main window,
// following a scroll, typed into in edit mode through the table's own editor.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "cursor/inspector_values.h"
#include "qt/data_inspector_look.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;
using R = cursor::InspectorRow;

/// A 10,000-byte file with 01 02 .. 08 at offset 0 and FF FF FF FF at 512.
struct DataInspectorQt : RealMainWindow {
    std::string path, original = vt::test::patternBytes(10000);
    std::unique_ptr<FormHost> inspectorHost;

    DataInspectorQt() {
        original.replace(0, 8, "\x01\x02\x03\x04\x05\x06\x07\x08");
        original.replace(512, 4, "\xff\xff\xff\xff");
        path = vt::test::writeFile(tmp.file("data.bin"), original);
        inspectorHost = std::make_unique<FormHost>(app->inspector);
        applyDataInspectorLook(*inspectorHost, app->inspector, host->topLevel());
        app->start(path);
    }
    QWidget* window() { return inspectorHost->topLevel(); }
    QTableWidget* table() {
        return qobject_cast<QTableWidget*>(inspectorHost->widgetFor(app->inspector.Values));
    }
    QString shown(R row) {
        inspectorHost->flushPending();
        return table()->item(static_cast<int>(row), 1)->text();
    }
    /// Opens the inspector as the user does: Ctrl+I in the main window.
    void openWithCtrlI() {
        ASSERT_TRUE(activate(host->topLevel()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([this] { return window()->isVisible(); }));
    }
    void click(const forms::Control& button) {
        qobject_cast<QAbstractButton*>(host->widgetFor(button))->click();
    }
    /// Types text into the value of row with the table's editor, then Enter.
    void typeValue(R row, const QString& text) {
        ASSERT_TRUE(activate(window()));
        table()->setFocus();
        table()->setCurrentCell(static_cast<int>(row), 1);
        QTest::keyClicks(table(), text.left(1));  // any key opens the editor
        auto* editor = table()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(waitFor([editor] { return editor->hasFocus(); }));
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
};

TEST_F(DataInspectorQt, CtrlIIsShownBesideTheEntryAndOpensAnAccessibleTableAboveTheMainWindow) {
    QAction* action = host->actionFor(f().menuinspector);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Data Inspector");
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), "Ctrl+I");
    EXPECT_TRUE(host->menuFor(f().Menutools)->actions().contains(action));

    openWithCtrlI();
    EXPECT_EQ(window()->windowTitle(), "Data Inspector");
    // Owned by the main window: kept above it, without blocking it.
    EXPECT_EQ(window()->parentWidget(), host->topLevel());
    EXPECT_EQ(window()->windowModality(), Qt::NonModal);
    auto* big = qobject_cast<QCheckBox*>(inspectorHost->widgetFor(app->inspector.BigEndian));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->text(), "Big endian");
    EXPECT_FALSE(big->isChecked());

    // Every row shows at once, named as the types are, with its value.
    ASSERT_EQ(table()->rowCount(), 17);
    EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), "Type");
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), "Value");
    for (std::size_t r = 0; r < cursor::kInspectorRows; ++r)
        EXPECT_EQ(table()->item(static_cast<int>(r), 0)->text().toStdString(),
                  cursor::InspectorRowNames()[r]);
    EXPECT_EQ(shown(R::Unsigned32), "67305985");
    EXPECT_EQ(table()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(table()->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(window()->frameGeometry().height(), 700);

    // A screen reader reads the table through Qt's accessible table.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(table());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->tableInterface(), nullptr);
    QAccessibleInterface* cell = a->tableInterface()->cellAt(static_cast<int>(R::Signed8), 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "1");
}

TEST_F(DataInspectorQt, ItFitsBesideOrOverTheMainWindowOnA1366By768Screen) {
    const QRect screen(0, 0, 1366, 728);  // without a task bar of 40 pixels
    const QSize size(380, 560);
    struct Case {
        QRect owner;
        QPoint at;
    };
    const Case cases[] = {
        {QRect(0, 0, 900, 700), QPoint(900, 0)},         // room on the right
        {QRect(466, 20, 900, 700), QPoint(86, 20)},      // room on the left only
        {QRect(0, 0, 1210, 700), QPoint(830, 0)},        // none: over its right edge
        {QRect(-50, 600, 1500, 700), QPoint(986, 168)},  // bigger than the screen
    };
    for (const Case& c : cases) {
        const QPoint at = placeBeside(c.owner, size, screen);
        EXPECT_EQ(at, c.at);
        EXPECT_TRUE(screen.contains(QRect(at, size)));
    }
    // The window the look makes fits such a screen with room to spare.
    openWithCtrlI();
    EXPECT_LE(window()->frameGeometry().width(), 600);
    EXPECT_LE(window()->frameGeometry().height(), 700);
}

TEST_F(DataInspectorQt, FollowsAScrollAndTheByteOrderAndCopiesARowsValue) {
    openWithCtrlI();
    EXPECT_EQ(shown(R::Signed32), "67305985");
    auto* big = qobject_cast<QCheckBox*>(inspectorHost->widgetFor(app->inspector.BigEndian));
    big->click();
    EXPECT_EQ(shown(R::Signed32), "16909060");
    big->click();

    ASSERT_TRUE(activate(host->topLevel()));
    auto* dstart = qobject_cast<QLineEdit*>(widget(f().Dstart));
    dstart->setFocus();
    dstart->selectAll();
    QTest::keyClicks(dstart, "512");
    QTest::keyClick(dstart, Qt::Key_Return);
    ASSERT_EQ(st().ShowStart, 512);
    EXPECT_EQ(shown(R::Signed32), "-1");
    EXPECT_EQ(shown(R::Float32), "nan");

    // Tab goes from the tick box to the table and on; Ctrl+C copies the row's value.
    ASSERT_TRUE(activate(window()));
    big->setFocus();
    ASSERT_TRUE(waitFor([big] { return big->hasFocus(); }));
    QTest::keyClick(big, Qt::Key_Tab);
    ASSERT_TRUE(waitFor([this] { return table()->hasFocus(); }));
    table()->setCurrentCell(static_cast<int>(R::Unsigned32), 0);
    QTest::keyClick(table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "4294967295");
    QTest::keyClick(table(), Qt::Key_Tab);
    EXPECT_TRUE(waitFor([big] { return big->hasFocus(); }));
}

TEST_F(DataInspectorQt, AValueTypedInEditModeThenSaveThenCancel) {
    openWithCtrlI();
    // In view mode the values are read only.
    EXPECT_EQ(table()->editTriggers(), QAbstractItemView::NoEditTriggers);

    ASSERT_TRUE(activate(host->topLevel()));
    click(f().edit);  // the cursor on the byte at 0
    EXPECT_TRUE(host->actionFor(f().menuinspector)->isEnabled());
    typeValue(R::Unsigned16, "4660");
    EXPECT_EQ(cellText(0, 1), "34");
    EXPECT_EQ(cellText(0, 2), "12");
    EXPECT_EQ(shown(R::Unsigned16), "4660");
    // Out of range: refused with the range, the cells as they were.
    typeValue(R::Signed8, "-129");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().prompt,
              "Signed 8-bit takes a whole number from -128 to 127. No byte was changed.");
    EXPECT_EQ(cellText(0, 1), "34");
    EXPECT_EQ(shown(R::Signed8), "52");

    ASSERT_TRUE(activate(host->topLevel()));
    click(f().edit);  // Save, answered OK
    std::string expected = original;
    expected.replace(0, 2, "\x34\x12");
    EXPECT_TRUE(vt::test::readFile(path) == expected);
    EXPECT_EQ(table()->editTriggers(), QAbstractItemView::NoEditTriggers);

    click(f().edit);
    typeValue(R::Float64, "-inf");
    EXPECT_EQ(cellText(0, 8), "FF");
    ASSERT_TRUE(activate(host->topLevel()));
    click(f().Cancel);
    EXPECT_TRUE(vt::test::readFile(path) == expected);
    EXPECT_EQ(shown(R::Unsigned16), "4660");
}

}  // namespace
}  // namespace vt::qt

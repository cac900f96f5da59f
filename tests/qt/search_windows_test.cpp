// Find All and Go to Offset in the real windows: opened by their keys from the main
// window, the list read through its view and its accessibility, rows shown by a
// double click and by Enter, an offset typed and applied, a bad one named.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>

#include "core/test_support.h"
#include "qt/find_all_look.h"
#include "qt/form_host.h"
#include "qt/go_to_offset_look.h"
#include "qt/qt_test_support.h"
#include "window_with_progress.h"

namespace vt::qt {
namespace {

using namespace vt::qt::test;

struct SearchWindowsQt : WindowWithProgress {
    std::unique_ptr<FormHost> findAllHost, goToHost;

    SearchWindowsQt() {
        findAllHost = std::make_unique<FormHost>(app->findAll);
        applyFindAllLook(*findAllHost, app->findAll, host->topLevel());
        goToHost = std::make_unique<FormHost>(app->goToOffset);
        applyGoToOffsetLook(*goToHost, app->goToOffset, host->topLevel());
    }
    ~SearchWindowsQt() override {
        goToHost.reset();
        findAllHost.reset();
    }
    void SetUp() override {
        std::string bytes(10000, '.');
        for (int at : {300, 5000, 9800}) bytes.replace(at, 4, "WXYZ");
        app->start(vt::test::writeFile(tmp.file("data.bin"), bytes));
        ASSERT_TRUE(activate(host->topLevel()));
        settle();
    }
    /// Presses the key where the focus is, as the keyboard would.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        settle(20);
    }
    void focusGrid() {
        widget(f().tabe)->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == widget(f().tabe); }));
    }
    QTableView* list() {
        findAllHost->flushPending();
        return qobject_cast<QTableView*>(findAllHost->widgetFor(app->findAll.Hits));
    }
};

TEST_F(SearchWindowsQt, FindAllListsTheHitsInAnAccessibleTableAndShowsTheRowChosen) {
    f().Atext.editText("WXYZ");
    focusGrid();
    press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return findAllHost->topLevel()->isVisible(); }));
    QTableView* view = list();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return view->model()->rowCount() == 3; }));
    EXPECT_EQ(findAllHost->topLevel()->windowTitle(), "Find All");
    EXPECT_EQ(qobject_cast<QLabel*>(findAllHost->widgetFor(app->findAll.Count))->text(), "3 hits");
    QAbstractItemModel* model = view->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Offset (hex)");
    EXPECT_EQ(model->index(1, 0).data().toString(), "00001388");
    EXPECT_EQ(model->index(1, 1).data().toString(), "5000");
    EXPECT_EQ(model->index(1, 2).data().toString(),
              "57 58 59 5A 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E 2E");

    // A screen reader reads it as a table of three rows with their cells.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Table);
    QAccessibleTableInterface* table = a->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->cellAt(2, 1)->text(QAccessible::Name), "9800");

    // A double click on a row shows its hit in the main window.
    const QPoint second = view->visualRect(model->index(1, 1)).center();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        sendMouse(view->viewport(), t, second);
    ASSERT_TRUE(waitFor([&] { return st().ShowStart == 5000; }));
    EXPECT_EQ(backOf(0, 1), QColor(0, 255, 255));
    EXPECT_EQ(textOf(f().Dstart), "5.000");

    // The list keeps the keyboard: the arrow keys and Enter.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == view; }));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return st().ShowStart == 10000 - 512; }));
    EXPECT_EQ(app->findAll.Hits.currentRow(), 2);
    EXPECT_TRUE(ui.messages.empty());

    // Escape closes the window.
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !findAllHost->topLevel()->isVisible(); }));
}

TEST_F(SearchWindowsQt, GoToOffsetMovesTheShowWindowOrNamesTheTextItCannotRead) {
    focusGrid();
    press(Qt::Key_G, Qt::ControlModifier);
    auto* box = qobject_cast<QLineEdit*>(goToHost->widgetFor(app->goToOffset.Where));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == box; }));
    EXPECT_EQ(goToHost->topLevel()->windowTitle(), "Go to Offset");
    typeText("0x1000");
    press(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return st().ShowStart == 4096; }));
    EXPECT_TRUE(waitFor([&] { return !goToHost->topLevel()->isVisible(); }));
    EXPECT_EQ(textOf(f().Dstart), "4.096");

    // Opened again: the last text is selected, so typing replaces it.
    focusGrid();
    press(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == box; }));
    EXPECT_EQ(box->selectedText(), "0x1000");
    typeText("12q");
    press(Qt::Key_Return);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("\"12q\" is not an offset", 0), 0u);
    EXPECT_EQ(st().ShowStart, 4096);
    EXPECT_TRUE(goToHost->topLevel()->isVisible());
}

}  // namespace
}  // namespace vt::qt

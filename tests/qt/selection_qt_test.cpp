// The selection in the real main window: clicks, Shift+clicks and drags on the
// grid's cells, the background, the keys as a user presses them (a box that the user
// works in keeps Delete and Insert), the menu entries with their shortcuts, and the
// overlay painted in the desktop's selection colour.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>

#include "forms/keys.h"
#include "qt/pattern_window_look.h"
#include "real_main_window.h"

namespace vt::qt {
namespace {

using namespace forms;
using namespace vt::qt::test;

struct SelectionQt : RealMainWindow {
    std::string path;
    std::string bytes = vt::test::patternBytes(4096);
    void SetUp() override {
        path = vt::test::writeFile(tmp.file("data.bin"), bytes);
        app->start(path);
        ASSERT_TRUE(activate(host->topLevel()));
        settle();
    }
    QWidget* viewport() { return grid()->viewport(); }
    QPoint cell(int r, int c) {
        host->flushPending();
        return {grid()->columnViewportPosition(c) + grid()->columnWidth(c) / 2,
                grid()->rowViewportPosition(r) + grid()->rowHeight(r) / 2};
    }
    void clickCell(int r, int c, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        sendMouse(viewport(), QEvent::MouseButtonPress, cell(r, c), Qt::LeftButton, mods);
        sendMouse(viewport(), QEvent::MouseButtonRelease, cell(r, c), Qt::LeftButton, mods);
    }
    std::pair<std::int64_t, std::int64_t> selection() { return {st().SelStart, st().SelLength}; }
    void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle(20);
    }
};

TEST_F(SelectionQt, TheEntriesAreInTheEditMenuWithTheirShortcutsShown) {
    const struct {
        const MenuItem& item;
        const char *caption, *keys;
    } entries[] = {{f().menudelete, "Delete Selection", "Del"},
                   {f().menuinsbytes, "Insert Bytes...", "Ins"},
                   {f().menufill, "Fill Selection...", ""},
                   {f().popmsel, "Mark Selection as Chunk", ""}};
    for (const auto& e : entries) {
        QAction* action = host->actionFor(e.item);
        ASSERT_NE(action, nullptr) << e.caption;
        EXPECT_EQ(action->text(), e.caption);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), e.keys);
    }
}

TEST_F(SelectionQt, ClicksShiftClicksAndDragsSelectAndTheOverlayShowsIt) {
    clickCell(2, 5);  // byte 36
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{36}, std::int64_t{1}));
    clickCell(3, 20, Qt::ShiftModifier);  // the character cell of byte 51
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{36}, std::int64_t{16}));

    // The overlay: the cells' corners (away from the text) in the selection colour;
    // the core's colours stay as they are.
    host->flushPending();
    settle();
    const QImage shot = viewport()->grab().toImage();
    const QColor highlight = grid()->palette().color(QPalette::Active, QPalette::Highlight);
    const auto corner = [&](int r, int c) {
        return shot.pixelColor(grid()->columnViewportPosition(c) + 2,
                               grid()->rowViewportPosition(r) + 2);
    };
    EXPECT_EQ(corner(2, 5), highlight);
    EXPECT_EQ(corner(3, 20), highlight);
    EXPECT_NE(corner(2, 4), highlight);
    EXPECT_EQ(backOf(2, 5), QColor(Qt::white));

    // A drag from byte 100 to byte 130.
    sendMouse(viewport(), QEvent::MouseButtonPress, cell(6, 5));
    sendMouse(viewport(), QEvent::MouseMove, cell(7, 10));
    sendMouse(viewport(), QEvent::MouseMove, cell(8, 3));
    sendMouse(viewport(), QEvent::MouseButtonRelease, cell(8, 3));
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{100}, std::int64_t{31}));

    // The scroll bar keeps it; the window's background below the grid clears it.
    QWidget* bar = widget(f().VSBack);
    sendMouse(bar, QEvent::MouseButtonPress, {2, 2});
    sendMouse(bar, QEvent::MouseButtonRelease, {2, 2});
    settle();
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{100}, std::int64_t{31}));
    const QPoint below = grid()->geometry().bottomLeft() + QPoint(20, 10);
    sendMouse(host->client(), QEvent::MouseButtonPress, below);
    sendMouse(host->client(), QEvent::MouseButtonRelease, below);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
}

TEST_F(SelectionQt, DeleteAndEscapeActOnTheSelectionUnlessTheUserWorksInABox) {
    clickCell(0, 1);
    ASSERT_EQ(QApplication::focusWidget(), widget(f().Dstart));
    press(Qt::Key_Delete);
    EXPECT_TRUE(vt::test::readFile(path) == bytes.substr(1));
    EXPECT_EQ(f().menuundo.caption(), "Undo Delete of 1 byte at 0");
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{0}, std::int64_t{0}));

    // The user clicks into Dstart: Delete is the box's own, until the selection changes.
    clickCell(0, 3);
    QWidget* box = widget(f().Dstart);
    sendMouse(box, QEvent::MouseButtonPress, {4, 4});
    sendMouse(box, QEvent::MouseButtonRelease, {4, 4});
    box->setFocus(Qt::MouseFocusReason);
    settle(20);
    press(Qt::Key_Delete);
    EXPECT_TRUE(vt::test::readFile(path) == bytes.substr(1));
    EXPECT_TRUE(st().InputPending);  // the box's text lost a character
    // Escape first takes back the box's typing, the selection stays; then it clears.
    press(Qt::Key_Escape);
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{2}, std::int64_t{1}));
    press(Qt::Key_Escape);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{0}, std::int64_t{0}));

    // Insert opens the window "Insert Bytes"; its OK inserts at the Show Window's start.
    press(Qt::Key_Insert);
    ASSERT_TRUE(waitFor([&] { return app->insertBytes.visible(); }));
    app->insertBytes.Count.setText("2");
    app->insertBytes.OKButton.fireClick();
    EXPECT_TRUE(vt::test::readFile(path) == std::string(2, '\0') + bytes.substr(1));
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{0}, std::int64_t{2}));
}

// The window "Insert Bytes" as the user meets it: the count box has the focus with its
// text selected, Tab goes on to the pattern, Enter is OK and a bad token is refused.
TEST_F(SelectionQt, TheInsertBytesWindowTakesTypedTextTabAndEnter) {
    FormHost windowHost(app->insertBytes);
    applyPatternWindowLook(windowHost, host->topLevel());
    clickCell(1, 1);  // byte 16
    press(Qt::Key_Insert);
    ASSERT_TRUE(waitFor([&] { return windowHost.topLevel()->isVisible(); }));
    ASSERT_TRUE(activate(windowHost.topLevel()));
    ASSERT_TRUE(waitFor([&] {
        return QApplication::focusWidget() == windowHost.widgetFor(app->insertBytes.Count);
    }));
    typeText("3");  // over the selected "1"
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), windowHost.widgetFor(app->insertBytes.Pattern));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeText("AB ZZ");
    int messages = 0;
    ui.answerer = [&](std::string_view, int, std::string_view) {
        ++messages;
        return forms::vbOK;
    };
    press(Qt::Key_Return);
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(app->insertBytes.visible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeText("AB CD");
    press(Qt::Key_Return);
    EXPECT_FALSE(app->insertBytes.visible());
    EXPECT_TRUE(vt::test::readFile(path) ==
                bytes.substr(0, 16) + "\xAB\xCD\xAB" + bytes.substr(16));
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{16}, std::int64_t{3}));
}

}  // namespace
}  // namespace vt::qt

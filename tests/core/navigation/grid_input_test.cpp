/*
 * Sends key, mouse and wheel events to the main window and checks which offset the grid shows
 * afterwards. The window covers 512 bytes in 32 rows of 16, so a 10000-byte file can start no
 * later than 9488 and a 300-byte file stays at 0. A key press takes effect in two halves: the
 * key-down arms a step and the key-up carries it out, unless TimVSCR ticks in between and starts a
 * continuous scroll. State set directly through st() reaches the grid only after
 * RefreshShowWindow, so tests that begin at another offset and compare what is drawn call it
 * first.
 */
#include "navigation_support.h"

namespace vt::test {
namespace {

using namespace forms;

// Both helpers name Dstart as the control the key comes from; tests about focus or other boxes
// dispatch the event themselves.
struct GridInput : Navigation {
    void keyDown(int vk) { f().dispatchKeyDown(&f().Dstart, vk, 0); }
    void keyUp(int vk) { f().dispatchKeyUp(&f().Dstart, vk, 0); }
};

// Besides the target offset, this checks that a key-up leaves no step, scrolling flag or running
// timer behind for the next key.
TEST_F(GridInput, KeysStepOrJumpToTheMarks) {
    struct Case {
        std::int64_t length, from;
        int key;
        std::int64_t markStart, markEnd, to;
    };
    // Home puts the start mark in the top row, limited to the last full window: 9900 becomes 9488.
    // End makes the end mark the last byte shown: 5000 - 511 = 4489, and 300 - 511 is negative, so
    // it becomes 0. The start need not be a multiple of 16, as 100 going up to 84 shows.
    const Case cases[] = {
        {10000, 0, vbKeyDown, 0, 9999, 16},      {10000, 100, vbKeyUp, 0, 9999, 84},
        {10000, 100, vbKeyPageUp, 0, 9999, 0},   {10000, 0, vbKeyPageDown, 0, 9999, 512},
        {300, 0, vbKeyPageDown, 0, 299, 0},      {10000, 9480, vbKeyDown, 0, 9999, 9488},
        {10000, 0, vbKeyHome, 5000, 9999, 5000}, {10000, 0, vbKeyHome, 9900, 9999, 9488},
        {10000, 0, vbKeyEnd, 0, 5000, 4489},     {10000, 2048, vbKeyEnd, 0, 300, 0},
        {10000, 2048, vbKeyA, 0, 9999, 2048},    {10000, 2048, vbKeyLeft, 0, 9999, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " from " + std::to_string(c.from));
        startWith(c.length, std::to_string(c.length) + ".bin");
        st().ShowStart = c.from;
        st().MarkStart = c.markStart;
        st().MarkEnd = c.markEnd;
        // Without this refresh the grid would still show offset 0, and the check after the
        // key-down would fail for any other start.
        f().RefreshShowWindow();
        keyDown(c.key);
        EXPECT_EQ(topRowOffset(), convert::Hex8(c.from));  // nothing is drawn on key-down
        keyUp(c.key);
        EXPECT_EQ(st().ShowStart, c.to);
        EXPECT_EQ(topRowOffset(), convert::Hex8(c.to));
        EXPECT_EQ(st().ScrollStep, 0);
        EXPECT_FALSE(st().KeyScrolling);
        EXPECT_FALSE(f().TimVSCR.enabled());
    }
}

TEST_F(GridInput, KeysThatMoveNothingNeitherRedrawNorMoveTheFocus) {
    startWith(10000);
    // A navigation key moves the focus to Dstart, so finding it still on Gend shows that the key
    // was ignored.
    f().Gend.SetFocus();
    const std::string title = f().caption();
    st().BufferData = "changed";  // a redraw would show it in the title
    for (int key : {vbKeyTab, vbKeyA, vbKeyLeft, vbKeyShift, vbKeyControl}) {
        SCOPED_TRACE(key);
        f().dispatchKeyDown(&f().Gend, key, 0);
        f().dispatchKeyUp(&f().Gend, key, 0);
        EXPECT_TRUE(f().Gend.hasFocus());
        EXPECT_EQ(f().caption(), title);
    }
    // A navigation key still redraws, and the focus goes to Dstart as ever.
    f().dispatchKeyDown(&f().Gend, vbKeyDown, 0);
    f().dispatchKeyUp(&f().Gend, vbKeyDown, 0);
    EXPECT_EQ(st().ShowStart, 16);
    EXPECT_TRUE(f().Dstart.hasFocus());
}

TEST_F(GridInput, ANavigationKeyInABoxLeavesTheFocusThere) {
    startWith(10000);
    st().MarkEnd = 5000;
    f().Htext.SetFocus();
    f().dispatchKeyDown(&f().Htext, vbKeyEnd, 0);
    f().dispatchKeyUp(&f().Htext, vbKeyEnd, 0);
    EXPECT_EQ(st().ShowStart, 4489);
    EXPECT_TRUE(f().Htext.hasFocus());
    // Typing goes on in Htext after the jump, while Dstart keeps the new start, 4489, in dotted
    // form.
    typeText(f(), f().Htext, "41");
    EXPECT_EQ(f().Htext.text(), "41");
    EXPECT_EQ(f().Dstart.text(), "4.489");
}

// TimVSCR is not ticked here, so no continuous scroll begins. The single key-up makes one step of
// 16, not the 96 that six presses would add up to.
TEST_F(GridInput, AutoRepeatedKeyDownsAddNothing) {
    startWith(10000);
    for (int i = 0; i < 6; ++i) keyDown(vbKeyDown);
    keyUp(vbKeyDown);
    EXPECT_EQ(st().ShowStart, 16);
}

TEST_F(GridInput, KeysTypedIntoABoxNeverScroll) {
    startWith(10000);
    st().ShowStart = 1024;
    f().RefreshShowWindow();
    f().Dstart.setText("");
    typeText(f(), f().Dstart, "12");
    for (int key : {vbKeyDown, vbKeyPageDown, vbKeyHome, vbKeyEnd}) pressKey(f(), f().Dstart, key);
    EXPECT_EQ(st().ShowStart, 1024);
    EXPECT_EQ(f().Dstart.text(), "12");
    // In a hexadecimal box the first key of all, an arrow included, makes input pending.
    pressKey(f(), f().Dstart, vbKeyEscape);
    // Escape comes first so that the pending input checked next stems from this arrow and not from
    // the digits typed before.
    pressKey(f(), f().HStart, vbKeyDown);
    EXPECT_TRUE(st().InputPending);
    EXPECT_EQ(st().ShowStart, 1024);
}

// With ScrollAccel at 0 the step never doubles. The 50 recorded passes move 16 bytes each,
// reaching 800, and the key-up adds one last step: 51 * 16 = 816. The repeated key-downs sent in
// each pass must change neither the step nor the count.
TEST_F(GridInput, HeldKeyScrollsUntilItsKeyUpRunsInsideTheLoop) {
    startWith(1 << 20);
    st().ScrollAccel = 0;
    auto seen = hold([this] { keyDown(vbKeyDown); }, [this] { keyUp(vbKeyDown); }, 50,
                     [this](int) { keyDown(vbKeyDown); });  // the key's own auto-repeat
    EXPECT_EQ(runs(moves(seen, 0)), std::vector<std::int64_t>{16});
    EXPECT_EQ(st().ShowStart, 51 * 16);
    EXPECT_FALSE(st().KeyScrolling);
    EXPECT_FALSE(st().ContinuousScroll);
    EXPECT_EQ(st().ScrollStep, 0);
}

// Both flags are set by hand and no key-down comes first, so the key-up alone has to clear them.
TEST_F(GridInput, KeyUpAfterASearchEndsItsPendingInput) {
    startWith(10000);
    st().InputPending = true;
    st().SearchActive = true;
    keyUp(vbKeyDown);
    EXPECT_FALSE(st().InputPending);
    EXPECT_FALSE(st().SearchActive);
}

TEST_F(GridInput, RightClickBelowTheGridTopRecordsTheCellBoundedAndOpensThePopup) {
    struct Case {
        int button;
        double dy;  // below the grid's top edge
        int mouseRow, mouseCol;
        bool opens;
        int row, col;
    };
    // Rows are limited to 0..31 and columns to 1..32, since column 0 holds the offsets: cell (40,
    // 0) is recorded as (31, 1) and (-1, 33) as (0, 32). A click exactly on the top edge does not
    // count as below it, and the cell then reads (0, 1).
    const Case cases[] = {
        {vbRightButton, 300, 3, 5, true, 3, 5},    {vbRightButton, 300, 40, 0, true, 31, 1},
        {vbRightButton, 300, -1, 33, true, 0, 32}, {vbRightButton, 0, 3, 5, false, 0, 1},
        {vbRightButton, -200, 3, 5, false, 0, 1},  {vbLeftButton, 300, 3, 5, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        startWith(10000);
        f().tabe.setMouseCell(c.mouseRow, c.mouseCol);
        const double y = f().tabe.top() + c.dy;
        f().fireMouseDown(c.button, 0, 500, y);
        EXPECT_EQ(f().lastPopup() == &f().popmark, c.opens);
        EXPECT_EQ(f().MSrow, c.row);
        EXPECT_EQ(f().MScol, c.col);
        if (c.opens) {
            EXPECT_EQ(f().popupX(), 500);
            EXPECT_EQ(f().popupY(), y);
        }
    }
    // Its items, the marks and edit mode, can be chosen.
    ASSERT_EQ(f().popmark.items().size(), 5u);
    for (MenuItem* item : f().popmark.items()) EXPECT_TRUE(item->enabled());
}

// Unlike a right click, a double click stores the mouse cell as it is, so code that reads MSrow
// and MScol after one may meet values outside the grid.
TEST_F(GridInput, DoubleClickRecordsTheCellUnbounded) {
    startWith(10000);
    f().tabe.setMouseCell(40, 0);
    f().fireDblClick();
    EXPECT_EQ(f().MSrow, 40);
    EXPECT_EQ(f().MScol, 0);
}

TEST_F(GridInput, WheelStepsThreeRowsANotchOverTheGridAndTheScrollBar) {
    struct Case {
        std::int64_t length, from;
        int notches;  // positive: turned away from the user, towards the file start
        std::int64_t to;
    };
    // A notch is 3 * 16 = 48 bytes, and notches add up: three towards the end take 480 to 624.
    // Results are limited at both ends, so 20 - 48 gives 0 and 9460 + 48 gives 9488.
    const Case cases[] = {
        {10000, 0, -1, 48},      {10000, 480, 1, 432}, {10000, 480, -3, 624},
        {10000, 20, 1, 0},       {10000, 0, 2, 0},     {10000, 9460, -1, 9488},
        {10000, 9488, -1, 9488}, {300, 0, -1, 0},      {10000, 1024, 0, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.notches) + " from " + std::to_string(c.from));
        startWith(c.length, std::to_string(c.length) + ".bin");
        st().ShowStart = c.from;
        f().RefreshShowWindow();
        f().fireMouseWheel(c.notches, 0);
        EXPECT_EQ(st().ShowStart, c.to);
        EXPECT_EQ(topRowOffset(), convert::Hex8(c.to));
        EXPECT_EQ(f().HStart.text(), convert::Hex8(c.to));
        EXPECT_DOUBLE_EQ(f().VSB.top(), static_cast<double>(c.to) * f().DScroll);
        EXPECT_EQ(st().ScrollStep, 0);
    }
    // Every part of the scroll bar takes the wheel as the grid does.
    startWith(10000);
    // The four events act on the same window without a restart, so the total of 4 * 48 shows that
    // every control passed its notch on.
    for (Control* over :
         std::initializer_list<Control*>{&f().VSUP, &f().VSDW, &f().VSBack, &f().VSB})
        over->fireMouseWheel(-1, 0);
    EXPECT_EQ(st().ShowStart, 4 * 48);
}

// The parts build on each other's offset: 1024 until the arrow key, then 1040, which the
// continuous scroll starts from.
TEST_F(GridInput, WheelDoesNothingWhileInputIsPendingOrAPressScrolls) {
    startWith(1 << 20);
    st().ShowStart = 1024;
    f().RefreshShowWindow();
    // Typing held in a box stays, and so does the window.
    f().Dstart.setText("");
    typeText(f(), f().Dstart, "12");
    f().fireMouseWheel(-1, 0);
    EXPECT_EQ(st().ShowStart, 1024);
    EXPECT_EQ(f().Dstart.text(), "12");
    pressKey(f(), f().Dstart, vbKeyEscape);

    // Edit mode.
    f().MSrow = 0;
    f().MScol = 1;
    f().popedit.choose();
    ASSERT_TRUE(st().InputPending);
    f().fireMouseWheel(-1, 0);
    EXPECT_EQ(st().ShowStart, 1024);
    f().Cancel.fireClick();
    // Input still pending here would block the wheel by itself and hide whether a held key does
    // so.
    ASSERT_FALSE(st().InputPending);

    // An arrow key held down keeps its single step.
    keyDown(vbKeyDown);
    // The timer has not ticked, so this is a press still waiting for its key-up. A notch let
    // through would add 48 to the single step of 16.
    f().fireMouseWheel(-1, 0);
    keyUp(vbKeyDown);
    EXPECT_EQ(st().ShowStart, 1040);

    // A continuous scroll keeps its own steps, whatever the wheel does meanwhile.
    st().ScrollAccel = 0;
    // Twenty passes and the step made on release give 21 * 16 = 336 bytes. Three notches towards
    // the file start in every pass would show up as moves other than 16.
    auto seen = hold([this] { f().VSDW.fireMouseDown(vbLeftButton, 0, 0, 0); },
                     [this] { f().VSDW.fireMouseUp(vbLeftButton, 0, 0, 0); }, 20,
                     [this](int) { f().VSB.fireMouseWheel(3, 0); });
    EXPECT_EQ(runs(moves(seen, 1040)), std::vector<std::int64_t>{16});
    EXPECT_EQ(st().ShowStart, 1040 + 21 * 16);
    EXPECT_EQ(st().ScrollStep, 0);
}

}  // namespace
}  // namespace vt::test

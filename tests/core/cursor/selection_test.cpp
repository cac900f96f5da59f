// The selection: the rules of its cells, and the clicks, drags, keys and menu entry
// of a headless main window on a real file.

#include "cursor/selection.h"

#include "core/cursor/cursor_support.h"
#include "cursor/inspector_values.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using forms::vbKeyDelete;
using forms::vbKeyEscape;
using forms::vbKeyInsert;
using forms::vbKeyPageDown;
using forms::vbLeftButton;
using forms::vbShiftMask;

TEST(SelectionRules, CountsAreDecimalOrHexAfter0xFromOneToTheLimit) {
    const struct {
        const char* text;
        std::int64_t most;
        std::optional<std::int64_t> want;
    } cases[] = {
        {"1", 100, 1},
        {" 42 ", 100, 42},
        {"0x10", 100, 16},
        {"0XfF", 1000, 255},
        {"100", 100, 100},
        {"101", 100, {}},
        {"7", 5, {}},
        {"0", 100, {}},
        {"0x", 100, {}},
        {"", 100, {}},
        {"-1", 100, {}},
        {"1.000", 5000, {}},
        {"12a", 100, {}},
        {"0x1g", 100, {}},
        {"9223372036854775807", INT64_MAX, INT64_MAX},
        {"9223372036854775808", INT64_MAX, {}},
        {"0x7FFFFFFFFFFFFFFF", INT64_MAX, INT64_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(cursor::ReadCount(c.text, c.most), c.want) << c.text;
}

TEST(SelectionRules, TheOverlayCoversBothCellsOfTheShownSelectedBytesOnly) {
    // Bytes 30 to 33 of a window at 16: row 0 columns 15 and 16, row 1 columns 1 and 2.
    const std::vector<char> cells = cursor::OverlayCells({30, 4}, 16, 1000, 32, 33);
    ASSERT_EQ(cells.size(), 32u * 33u);
    std::vector<std::pair<int, int>> on;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 33; ++c)
            if (cells[r * 33 + c]) on.emplace_back(r, c);
    EXPECT_EQ(on, (std::vector<std::pair<int, int>>{
                      {0, 15}, {0, 16}, {0, 31}, {0, 32}, {1, 1}, {1, 2}, {1, 17}, {1, 18}}));
    // Nothing of it shown, nothing of it in the file, or none at all: no overlay.
    EXPECT_TRUE(cursor::OverlayCells({0, 16}, 16, 1000, 32, 33).empty());
    EXPECT_TRUE(cursor::OverlayCells({2000, 5}, 0, 1000, 32, 33).empty());
    EXPECT_TRUE(cursor::OverlayCells({10, 0}, 0, 1000, 32, 33).empty());
}

TEST(SelectionRules, AfterAChangeTheWindowIsBoundedAndMarksKeptWhileTheyFit) {
    const ViewPlace before{5000, 100, 9000, 7, 3};
    const ViewPlace kept = cursor::PlaceAfterChange(before, 9001, {7, 3});
    EXPECT_EQ(std::tie(kept.showStart, kept.markStart, kept.markEnd, kept.selStart, kept.selLength),
              std::make_tuple(5000, 100, 9000, 7, 3));
    // Shorter: Mark End no longer fits, the marks cover the file; the window is bounded.
    const ViewPlace cut = cursor::PlaceAfterChange(before, 5100, {5090, 50});
    EXPECT_EQ(std::tie(cut.showStart, cut.markStart, cut.markEnd, cut.selStart, cut.selLength),
              std::make_tuple(4588, 0, 5099, 5090, 10));
}

struct Selection : CursorFixture {};

TEST_F(Selection, AClickSelectsAByteShiftAndDragExtendItTheRestKeepsOrClears) {
    open(10000);
    click(37);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{37}, std::int64_t{1}));
    click(20, vbShiftMask, true);  // backwards, on a character cell
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{20}, std::int64_t{18}));
    click(100, vbShiftMask);  // from the same anchor
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{37}, std::int64_t{64}));

    // A drag from 50 to 70 and back to 45.
    auto [x0, y0] = pointOf(3, 3);
    f().fireMouseDown(vbLeftButton, 0, x0, y0);
    auto [x1, y1] = pointOf(4, 7);
    f().fireMouseMove(vbLeftButton, 0, x1, y1);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{50}, std::int64_t{21}));
    auto [x2, y2] = pointOf(2, 14);
    f().fireMouseMove(vbLeftButton, 0, x2, y2);
    f().fireMouseUp(vbLeftButton, 0, x2, y2);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{45}, std::int64_t{6}));
    // A move without the button, after the release, extends nothing.
    f().fireMouseMove(0, 0, x0, y0);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{45}, std::int64_t{6}));

    // The offset column, the heading and the right click keep it.
    auto [ox, oy] = pointOf(5, 0);
    pressAt(ox, oy);
    pressAt(f().Ruler.left() + 2000, f().Ruler.top() + 100);
    auto [rx, ry] = pointOf(9, 9);
    f().fireMouseDown(forms::vbRightButton, 0, rx, ry);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{45}, std::int64_t{6}));
    // The window's background outside the grid clears it.
    pressAt(f().tabe.left() + f().tabe.width() / 2, f().tabe.top() + f().tabe.height() + 200);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
}

TEST_F(Selection, CellsPastTheEndSelectNothing) {
    open(100);  // row 6 holds 96 to 99
    click(50);
    auto [x, y] = pointOf(6, 8);
    pressAt(x, y, vbShiftMask);
    auto [x2, y2] = pointOf(20, 3);
    pressAt(x2, y2);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{50}, std::int64_t{1}));
}

TEST_F(Selection, ItIsHeldAsOffsetsAcrossAScrollAndDrawnWhereItIsShown) {
    open(100000);
    click(40);
    EXPECT_TRUE(f().tabe.cellSelected(2, 9));
    EXPECT_TRUE(f().tabe.cellSelected(2, 25));
    EXPECT_FALSE(f().tabe.cellSelected(2, 10));
    // Two pages down: byte 40 is no longer shown; Shift+click on 1.100 spans both windows.
    for (int i = 0; i < 2; ++i) {
        int key = vbKeyPageDown;
        f().Form_KeyDown(key, 0);
        f().Form_KeyUp(key, 0);
    }
    ASSERT_EQ(st().ShowStart, 1024);
    EXPECT_FALSE(f().tabe.cellSelected(2, 9));
    click(1100, vbShiftMask);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{40}, std::int64_t{1061}));
    // Every shown byte up to 1.100 is selected, none after it.
    for (int rel = 0; rel < 512; ++rel)
        EXPECT_EQ(f().tabe.cellSelected(rel / 16, rel % 16 + 1), 1024 + rel <= 1100) << rel;
}

TEST_F(Selection, TheOverlayLeavesTheCoreColoursAndHidesInEditMode) {
    open(10000);
    mark(3, 5);
    f().RefreshShowWindow();
    select(2, 5);
    EXPECT_EQ(f().tabe.cellBack(0, 4), forms::kYellow);
    EXPECT_EQ(f().tabe.cellBack(0, 22), forms::kMagenta);
    EXPECT_EQ(f().tabe.cellBack(0, 3), forms::kWhite);
    EXPECT_TRUE(f().tabe.cellSelected(0, 4));
    f().MSrow = 0;
    f().MScol = 1;
    f().popedit.choose();
    EXPECT_FALSE(f().tabe.cellSelected(0, 4));
    // A click in edit mode selects nothing.
    click(200);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{2}, std::int64_t{5}));
    f().Cancel.fireClick();
    EXPECT_TRUE(f().tabe.cellSelected(0, 4));
}

TEST_F(Selection, EscapeClearsItUnlessABoxHoldsTypingAndAFindHitSelectsItsBytes) {
    open(patternBytes(3000) + "NEEDLE" + patternBytes(100));
    select(10, 4);
    int esc = vbKeyEscape;
    st().InputPending = true;  // a box holds typing: its own Escape takes that back first
    f().Form_KeyDown(esc, 0);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{10}, std::int64_t{4}));
    st().InputPending = false;
    f().Form_KeyDown(esc, 0);
    EXPECT_EQ(esc, vbKeyEscape);  // not swallowed
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{0}, std::int64_t{0}));

    forms::typeText(f(), f().Atext, "NEEDLE");
    f().Find.fireClick();
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{3000}, std::int64_t{6}));
}

TEST_F(Selection, ABoxKeepsDeleteAndInsertWhileTheUserWorksInIt) {
    open(10000);
    const forms::Shortcut del{vbKeyDelete, 0}, ins{vbKeyInsert, 0};
    EXPECT_EQ(f().shortcutItem(del), &f().menudelete);
    EXPECT_EQ(f().shortcutItem(ins), &f().menuinsbytes);
    // The refresh put the focus in Dstart: the keys go to the menu.
    select(5, 1);
    ASSERT_EQ(f().focusedControl(), &f().Dstart);
    EXPECT_FALSE(f().boxKeepsKey(&f().Dstart, del));
    // The user clicked into the box: it keeps them, until the selection changes.
    f().userPlacedCaret(&f().Dstart);
    EXPECT_TRUE(f().boxKeepsKey(&f().Dstart, del));
    EXPECT_TRUE(f().boxKeepsKey(&f().Dstart, ins));
    EXPECT_FALSE(f().boxKeepsKey(&f().Dstart, {vbKeyDelete, forms::vbCtrlMask}));
    click(7);
    EXPECT_FALSE(f().boxKeepsKey(&f().Dstart, del));
    // Typed input is kept whatever the selection does.
    forms::typeText(f(), f().mdstart, "12");
    EXPECT_TRUE(f().boxKeepsKey(&f().mdstart, del));
}

TEST_F(Selection, MarkSelectionAsChunkMakesTheStartAndEndEntries) {
    open(10000);
    const struct {
        std::int64_t start, length, markStart, markEnd;
    } cases[] = {
        {100, 50, 100, 149},
        {200, 1, 199, 200},     // one byte: the end entry pulls Mark Start before it
        {9999, 1, 9998, 9999},  // the last byte: Mark Start goes before it
    };
    for (const auto& c : cases) {
        mark(0, 9999);
        select(c.start, c.length);
        f().popmsel.choose();
        EXPECT_EQ(std::make_pair(st().MarkStart, st().MarkEnd),
                  std::make_pair(c.markStart, c.markEnd))
            << c.start;
    }
    select(0, 0);
    ui.messages.clear();
    f().popmsel.choose();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt,
              "No bytes are selected. Click the first byte to mark as the Chunk, then "
              "Shift+click or drag to the last.");
}

// Go to Offset selects the byte it goes to, a Find All row the bytes of its hit.
TEST_F(Selection, GoToOffsetAndAFindAllRowSelectTheBytesTheyShow) {
    open(patternBytes(3000) + "NEEDLE" + patternBytes(5000));
    f().menugoto.choose();
    GoToOffset& go = app->goToOffset;
    ASSERT_TRUE(go.visible());
    go.Where.setText("0x1000");
    go.OKButton.fireClick();
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{4096}, std::int64_t{1}));
    EXPECT_TRUE(f().tabe.cellSelected(0, 1));

    f().Atext.setText("");
    forms::typeText(f(), f().Atext, "NEEDLE");
    f().menufindall.choose();
    ASSERT_EQ(app->findAll.Hits.rowCount(), 1);
    app->findAll.Hits.activateRow(0);
    EXPECT_EQ(selection(), std::make_pair(std::int64_t{3000}, std::int64_t{6}));
}

// The inspector follows the selection's every change, a click as well as a Delete
// and its undo, without a refresh of its own.
TEST_F(Selection, TheDataInspectorReadsAtTheSelectionAsItChanges) {
    open(std::string("\x01\x02\x03\x04\x05") + patternBytes(1000));
    f().menuinspector.choose();
    const auto u8 = [&] {
        return app->inspector.Values.value(static_cast<int>(cursor::InspectorRow::Unsigned8));
    };
    click(2);
    EXPECT_EQ(u8(), "3");
    EXPECT_EQ(app->inspector.LengthLabel.caption(), "Length: 00000001 (1)");
    click(4, vbShiftMask);
    EXPECT_EQ(app->inspector.LengthLabel.caption(), "Length: 00000003 (3)");
    f().menudelete.choose();  // 03 04 05 go: the Show Window's start is read
    EXPECT_EQ(u8(), "1");
    f().menuundo.choose();
    EXPECT_EQ(u8(), "3");
}

}  // namespace
}  // namespace vt::test

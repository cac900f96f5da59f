/*
 * Checks what RefreshShowWindow puts on screen for a given state: grid cells, offsets, mark
 * colours, number boxes and title. Tests open a pattern file, change the state directly and
 * refresh, then read the controls back. The grid shows 32 rows of 16 bytes, with the offset in
 * column 0, numbers in columns 1 to 16 and characters in 17 to 32. Pending input holds the refresh
 * back unless a search is active, and without a file the boxes stay as they are.
 */
#include "convert/convert.h"
#include "core/test_support.h"

namespace vt::test {
namespace {

using forms::kGreen;
using forms::kMagenta;
using forms::kWhite;
using forms::kYellow;

struct ShowWindow : AppFixture {};

TEST_F(ShowWindow, GridRowsFollowTheFileLength) {
    struct Case {
        std::int64_t length;
        int lastRow;         // last row holding an offset
        int bytesInLastRow;  // number cells filled in it
        const char* hend;    // end shown in HEnd
    };
    // A length of 96 fills six rows exactly, yet row 6 still shows its offset 00000060 with no
    // bytes beside it. At 512 the grid is full and has no room for such a row. HEnd is the last
    // byte shown, so 10000 bytes still give 000001FF.
    const Case cases[] = {
        {1, 0, 1, "00000000"},     {100, 6, 4, "00000063"},     {96, 6, 0, "0000005F"},
        {512, 31, 16, "000001FF"}, {10000, 31, 16, "000001FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        startWith(c.length, "f" + std::to_string(c.length));
        auto& g = f().tabe;
        EXPECT_EQ(g.textMatrix(c.lastRow, 0), convert::Hex8(16 * c.lastRow));
        for (int col = 0; col < 16; ++col) {
            bool filled = col < c.bytesInLastRow;
            std::int64_t off = 16 * c.lastRow + col;
            EXPECT_EQ(g.textMatrix(c.lastRow, col + 1),
                      filled ? convert::Hex2(patternByte(off)) : "");
            EXPECT_EQ(g.textMatrix(c.lastRow, col + 17).empty(), !filled);
        }
        // The row after the last one is blank, offset included. Row 31 has no row after it.
        if (c.lastRow < 31) {
            for (int col = 0; col < 33; ++col) EXPECT_EQ(g.textMatrix(c.lastRow + 1, col), "");
        }
        EXPECT_EQ(f().HEnd.text(), c.hend);
        EXPECT_EQ(st().MarkEnd, c.length - 1);
    }
}

TEST_F(ShowWindow, HundredByteFileShowsItsBoxesAndMarks) {
    startWith(100);
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_EQ(st().MarkStart, 0);
    EXPECT_EQ(st().MarkEnd, 99);
    EXPECT_EQ(f().Dstart.text(), "0");
    EXPECT_EQ(f().Dend.text(), "99");  // the last byte, not one past it
    EXPECT_EQ(f().HStart.text(), "00000000");
    EXPECT_EQ(f().Mdsize.text(), "100");
    EXPECT_EQ(f().MHSize.text(), "00000064");
    EXPECT_EQ(f().tabe.textMatrix(6, 0), "00000060");
    // Mark Start yellow at byte 0, Mark End magenta at byte 99 (row 6, column 3).
    EXPECT_EQ(f().tabe.cellBack(0, 1), kYellow);
    EXPECT_EQ(f().tabe.cellBack(0, 17), kYellow);
    // 99 = 6 * 16 + 3, so the number is in column 3 + 1 and the character in column 3 + 17.
    EXPECT_EQ(f().tabe.cellBack(6, 4), kMagenta);
    EXPECT_EQ(f().tabe.cellBack(6, 20), kMagenta);
    EXPECT_EQ(f().tabe.cellBack(0, 2), kWhite);
    EXPECT_EQ(f().tabe.cellBack(0, 18), kGreen);
    EXPECT_TRUE(f().Dstart.hasFocus());
}

TEST_F(ShowWindow, OneByteFileHasBothMarksOnItsByte) {
    startWith(1);
    // Where both marks fall on one byte, the colour of Mark End wins.
    EXPECT_EQ(f().tabe.cellBack(0, 1), kMagenta);
    EXPECT_EQ(f().tabe.cellBack(0, 17), kMagenta);
}

TEST_F(ShowWindow, TitleLineOfTheExample) {
    startWith(1536, "name.bin");
    // 1536 / 1024 gives 1.5 KB and 1536 is 600 in hex. The zeros at the end belong to the empty
    // Buffer.
    EXPECT_EQ(f().caption(),
              "Vantrope | Filename: name.bin (1.5 KB)  Bytes = 1.536 , 00000600 --  Buffer: 0 , "
              "00000000");
}

TEST_F(ShowWindow, DecimalDisplayChangesGridAndHeadingsButNotTheBoxes) {
    startWith(10000);
    st().ShowStart = 1024;
    f().RefreshShowWindow();
    std::string hstart = f().HStart.text(), dstart = f().Dstart.text();
    // Switching the option redraws by itself; no refresh is called after it.
    f().decop.setValue(true);
    EXPECT_FALSE(st().DisplayHex);
    // Row 1 starts at 1024 + 16 = 1040, which is 410 in hex further down.
    EXPECT_EQ(f().tabe.textMatrix(1, 0), "1040");
    EXPECT_EQ(f().tabe.textMatrix(0, 1), std::to_string(patternByte(1024)));
    EXPECT_EQ(f().Ruler.textMatrix(0, 16), "15");
    EXPECT_EQ(f().Ruler.textMatrix(0, 32), "15");
    // The hex and decimal boxes keep their own notation whichever display is chosen.
    EXPECT_EQ(f().HStart.text(), hstart);
    EXPECT_EQ(f().Dstart.text(), "1.024");
    EXPECT_EQ(dstart, "1.024");
    f().hexop.setValue(true);
    EXPECT_EQ(f().tabe.textMatrix(1, 0), "00000410");
    EXPECT_EQ(f().Ruler.textMatrix(0, 16), "F");
    EXPECT_EQ(f().Ruler.textMatrix(0, 0), "Offset");
}

TEST_F(ShowWindow, PendingInputFreezesEverything) {
    startWith(10000);
    // The changes below would alter the title, grid and boxes if the refresh were not held back.
    st().InputPending = true;
    st().ShowStart = 2048;
    st().BufferData = "abc";
    std::string title = f().caption();
    auto version = f().tabe.version();
    f().RefreshShowWindow();
    EXPECT_EQ(f().caption(), title);
    EXPECT_EQ(f().tabe.version(), version);
    EXPECT_EQ(f().HStart.text(), "00000000");
    st().SearchActive = true;  // a search moves the window even then
    f().RefreshShowWindow();
    EXPECT_EQ(f().HStart.text(), "00000800");
}

TEST_F(ShowWindow, MarkHighlightMovesWithTheWindowAndHexDigitsAlternateBold) {
    startWith(10000);
    st().MarkStart = 5;
    // Byte 600 lies outside the window of 0 to 511, so only Mark Start is coloured.
    st().MarkEnd = 600;
    f().RefreshShowWindow();
    EXPECT_EQ(f().tabe.cellBack(0, 6), kYellow);
    // The window now starts after byte 5, so its old cells, columns 6 and 22, must get their
    // normal colours back.
    st().ShowStart = 16;
    f().RefreshShowWindow();
    // Old yellow cells are normal again; Mark Start is off the window now.
    EXPECT_EQ(f().tabe.cellBack(0, 6), kWhite);
    EXPECT_EQ(f().tabe.cellBack(0, 22), kGreen);
    EXPECT_EQ(f().HStart.text(), "00000010");
    const auto& bold = f().HStart.boldFlags();
    // Bold changes every two digits, so each byte of the number stands out as a pair.
    EXPECT_EQ(bold, (std::vector<bool>{true, true, false, false, true, true, false, false}));
    EXPECT_EQ(f().HStart.selLength(), 0);
}

TEST_F(ShowWindow, NoFileOnlyMovesTheFocus) {
    start();
    // This text would be overwritten if the refresh filled the boxes without a file.
    f().Dstart.setText("typed");
    f().RefreshShowWindow();
    EXPECT_EQ(f().Dstart.text(), "typed");
    EXPECT_EQ(f().caption(), "Vantrope");
    EXPECT_TRUE(f().Dstart.hasFocus());
}

}  // namespace
}  // namespace vt::test

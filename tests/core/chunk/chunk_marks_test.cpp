/*
 * Checks the two marks that bound a Chunk, as set from six text boxes and the popup menu, and how
 * boxes and grid show them. Both marks are offsets and both bytes belong to the Chunk, so its size
 * is end minus start plus one. In a file of two bytes or more, an entry leaves start below end and
 * inside the file. Typed or pasted text waits as pending input until Enter applies it or Escape
 * drops it, and meanwhile a refresh draws nothing. The last tests cover the rules themselves and
 * very short files.
 */
#include <map>

#include "chunk/mark_rules.h"
#include "convert/convert.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using forms::kMagenta;
using forms::kYellow;

/// A 10,000-byte file with the Chunk from 100 to 200.
struct ChunkMarks : AppFixture {
    void SetUp() override {
        startWith(10000);
        setMarks(100, 200);
    }
    // Sets the marks directly, past the rules for entries, so callers must pass a valid pair. The
    // boxes and the grid follow only while no input is pending.
    void setMarks(std::int64_t start, std::int64_t end) {
        st().MarkStart = start;
        st().MarkEnd = end;
        f().RefreshShowWindow();
    }
    /// Replaces the box's text by typing, then presses Enter; returns the Enter key
    /// as the box's handlers left it (0 when swallowed).
    int typeAndEnter(forms::TextBox& box, const std::string& text) {
        box.setText("");
        forms::typeText(f(), box, text);
        box.SetFocus();
        f().dispatchKeyDown(&box, forms::vbKeyReturn, 0);
        int k = f().dispatchKeyPress(&box, forms::vbKeyReturn);
        f().dispatchKeyUp(&box, forms::vbKeyReturn, 0);
        return k;
    }
};

TEST_F(ChunkMarks, BoxEntries) {
    // The order matters twice: it indexes the array of boxes below, and the three hexadecimal
    // boxes come first so that c.box <= MHSize picks them out.
    enum Box { MHStart, MHEnd, MHSize, mdstart, mdend, Mdsize };
    struct Case {
        Box box;
        const char* text;
        std::int64_t start, end;  // expected; 100, 200 when rejected
        bool accepted;
    };
    // With marks 100 and 200 in 10,000 bytes, a start of 300 passes the end, so the end becomes
    // 301; a start of 20000 stops at 9998, leaving 9999 for the end. An end of 50 pulls the start
    // to 49. A size of 1000 gives 100 + 1000 - 1 = 1099, and sizes 0 and 1 both become the
    // smallest Chunk, two bytes. Dots group thousands in the decimal boxes.
    const Case cases[] = {
        {mdstart, "300", 300, 301, true},
        {mdstart, "20000", 9998, 9999, true},
        {mdstart, "20.000", 9998, 9999, true},
        {mdstart, "1.000", 1000, 1001, true},
        {mdstart, "150", 150, 200, true},
        {mdend, "50", 49, 50, true},
        {mdend, "20000", 100, 9999, true},
        {mdend, "0", 0, 1, true},
        {Mdsize, "1000", 100, 1099, true},
        {Mdsize, "0", 100, 101, true},
        {Mdsize, "1", 100, 101, true},
        {Mdsize, "20000", 100, 9999, true},
        {MHStart, "12C", 300, 301, true},
        {MHEnd, "00000032", 49, 50, true},
        {MHSize, "3e8", 100, 1099, true},
        {MHStart, "", 0, 200, true},  // no digits read as 0
        {mdstart, "-5", 100, 200, false},
        {mdstart, "5E-1", 100, 200, false},
        {Mdsize, "2.5E-1", 100, 200, false},
        // Read exactly up to 2^63 - 1 and bounded to the file; anything larger cannot
        // be held as a whole number and is rejected, in every box.
        {Mdsize, "9.223.372.036.854.775.807", 100, 9999, true},
        {MHEnd, "7FFFFFFFFFFFFFFF", 100, 9999, true},
        {mdend, "1E20", 100, 200, false},
        {mdstart, "9223372036854775808", 100, 200, false},
        {Mdsize, "99999999999999999999", 100, 200, false},
        {MHStart, "8000000000000000", 100, 200, false},
        {MHEnd, "FFFFFFFFFFFFFFFFF", 100, 200, false},
        {MHSize, "8000000000000000", 100, 200, false},
    };
    forms::TextBox* boxes[] = {&f().MHStart, &f().MHEnd, &f().MHSize,
                               &f().mdstart, &f().mdend, &f().Mdsize};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(boxes[c.box]->name()) + " " + c.text);
        setMarks(100, 200);
        forms::TextBox& box = *boxes[c.box];
        const bool hexBox = c.box <= MHSize;
        const int enter = typeAndEnter(box, c.text);
        EXPECT_EQ(st().MarkStart, c.start);
        EXPECT_EQ(st().MarkEnd, c.end);
        EXPECT_EQ(st().InputPending, !c.accepted);
        // The hexadecimal boxes swallow an applied Enter; a rejected one is left to
        // the box, and the decimal boxes never swallow it.
        EXPECT_EQ(enter, hexBox && c.accepted ? 0 : forms::vbKeyReturn);
        if (c.accepted) {
            EXPECT_EQ(f().mdstart.text(), convert::DottedNumber(c.start));
            EXPECT_EQ(f().MHEnd.text(), convert::Hex8(c.end));
            EXPECT_EQ(f().Mdsize.text(), convert::DottedNumber(c.end - c.start + 1));
        } else {
            // Nothing at all happens: the typed text stays and the grid stays frozen.
            EXPECT_EQ(box.text(), c.text);
            // A moved Show Window that leaves the first row's label at zero proves the grid
            // frozen. The position and the flag are then put back by hand, or the next case would
            // start with pending input.
            st().ShowStart = 4096;
            f().RefreshShowWindow();
            EXPECT_EQ(f().tabe.textMatrix(0, 0), "00000000");
            st().ShowStart = 0;
            st().InputPending = false;
        }
    }
}

TEST_F(ChunkMarks, OnlyTheCurrentMarksAreColoured) {
    // Opening drew Mark Start at byte 0, the fixture moved it to 100 inside the same
    // window; now it moves on to 300 (and Mark End with it to 301).
    typeAndEnter(f().mdstart, "300");
    // Collects the cells whose background differs from the plain one, white for columns 1 to 16
    // and green for 17 to 32, so a highlight left behind at an old mark shows up as an extra
    // entry.
    std::map<std::pair<int, int>, forms::Colour> coloured;
    for (int r = 0; r < 32; ++r)
        for (int c = 1; c <= 32; ++c)
            if (const forms::Colour back = f().tabe.cellBack(r, c);
                back != (c <= 16 ? forms::kWhite : forms::kGreen))
                coloured[{r, c}] = back;
    // Byte 300 is 18 * 16 + 12, so row 18, number cell 12 + 1 = 13 and character cell 12 + 17 =
    // 29; byte 301 is one column further in both halves.
    const std::map<std::pair<int, int>, forms::Colour> marks{
        {{18, 13}, kYellow}, {{18, 29}, kYellow}, {{18, 14}, kMagenta}, {{18, 30}, kMagenta}};
    EXPECT_EQ(coloured, marks);
}

TEST_F(ChunkMarks, PastedValueStaysUntilEnterAppliesIt) {
    struct Case {
        forms::TextBox* box;
        const char* pasted;
        std::int64_t start, end;
    };
    const Case cases[] = {
        {&f().mdstart, "150", 150, 200},
        {&f().mdend, "1.000", 100, 1000},
        {&f().Mdsize, "50", 100, 149},
        {&f().MHEnd, "3E8", 100, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->name());
        setMarks(100, 200);
        c.box->select(0, static_cast<int>(c.box->text().size()));
        forms::pasteText(*c.box, c.pasted);
        f().dispatchKeyUp(c.box, forms::vbKeyControl, 0);  // the release of Ctrl+V
        f().popmdefault.choose();                          // redraws nothing over the pasted text
        EXPECT_EQ(c.box->text(), c.pasted);
        // Default Mark has just set the marks to the whole file, so they are put back before
        // Enter; with the input pending, this leaves the pasted text in place.
        setMarks(100, 200);
        forms::pressKey(f(), *c.box, forms::vbKeyReturn);
        EXPECT_EQ(st().MarkStart, c.start);
        EXPECT_EQ(st().MarkEnd, c.end);
        EXPECT_FALSE(st().InputPending);
    }
}

TEST_F(ChunkMarks, EscapeDiscardsTheTypedText) {
    for (forms::TextBox* box :
         {static_cast<forms::TextBox*>(&f().MHSize), static_cast<forms::TextBox*>(&f().mdend)}) {
        SCOPED_TRACE(box->name());
        forms::typeText(f(), *box, "77");
        EXPECT_TRUE(st().InputPending);
        forms::pressKey(f(), *box, forms::vbKeyEscape);
        EXPECT_FALSE(st().InputPending);
        EXPECT_EQ(st().MarkStart, 100);
        EXPECT_EQ(st().MarkEnd, 200);
        EXPECT_EQ(f().MHSize.text(), "00000065");
        EXPECT_EQ(f().mdend.text(), "200");
    }
}

TEST_F(ChunkMarks, PopupItemsActOnTheRightClickedByte) {
    enum Item { Start, End, Default };
    struct Case {
        std::int64_t showStart;
        int row, col;
        Item item;
        std::int64_t start0, end0, start, end;
    };
    // The byte is showStart + row * 16 + the column counted from 0 in its half: 1000 + 32 + 3 =
    // 1035 for column 20 (20 - 17) as for column 4 (4 - 1). Unlike a typed entry, a popup item
    // leaves the other mark alone: a start clicked at or beyond the end goes to the byte before
    // it, and an end clicked at or before the start to the byte after it.
    const Case cases[] = {
        {1000, 2, 20, Start, 100, 2000, 1035, 2000},  // character cell of byte 1035
        {1000, 2, 4, Start, 100, 2000, 1035, 2000},   // its number cell
        {1000, 2, 20, Start, 100, 1035, 1034, 1035},  // at Mark End: just before it
        {1000, 2, 20, Start, 100, 1020, 1019, 1020},  // after Mark End
        {1000, 2, 20, End, 100, 200, 100, 1035},
        {1000, 2, 20, End, 1035, 2000, 1035, 1036},  // at Mark Start: just after it
        {1000, 2, 20, End, 1500, 2000, 1500, 1501},
        {9488, 31, 32, Start, 0, 9999, 9998, 9999},  // the file's last byte
        {9488, 31, 32, End, 0, 5000, 0, 9999},
        {0, 0, 1, End, 0, 9999, 0, 1},
        {1000, 5, 5, Default, 100, 200, 0, 9999},
    };
    forms::MenuItem* items[] = {&f().popmstart, &f().popmend, &f().popmdefault};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.item << " at " << c.showStart << " r" << c.row << " c" << c.col);
        // Set before setMarks, whose refresh brings the grid to this position; the popup items go
        // by what the grid shows.
        st().ShowStart = c.showStart;
        setMarks(c.start0, c.end0);
        f().MSrow = c.row;
        f().MScol = c.col;
        items[c.item]->choose();
        EXPECT_EQ(st().MarkStart, c.start);
        EXPECT_EQ(st().MarkEnd, c.end);
        EXPECT_EQ(st().ShowStart, c.showStart);  // the Show Window does not move
    }
}

TEST_F(ChunkMarks, DefaultMarkShowsTheWholeFileInTheBoxes) {
    f().popmdefault.choose();
    EXPECT_EQ(st().MarkStart, 0);
    EXPECT_EQ(st().MarkEnd, 9999);
    EXPECT_EQ(f().Mdsize.text(), "10.000");
    EXPECT_EQ(f().MHSize.text(), "00002710");
    // The size shown, sent back unchanged, is the same size.
    typeAndEnter(f().Mdsize, "10.000");
    EXPECT_EQ(st().MarkEnd, 9999);
    EXPECT_FALSE(st().InputPending);
}

TEST_F(ChunkMarks, HighlightFollowsTheMarks) {
    st().ShowStart = 1000;
    setMarks(1010, 1100);
    f().MSrow = 2;
    f().MScol = 20;
    f().popmstart.choose();
    EXPECT_EQ(f().tabe.cellBack(2, 4), kYellow);
    EXPECT_EQ(f().tabe.cellBack(2, 20), kYellow);
    typeAndEnter(f().mdend, "1040");
    EXPECT_EQ(f().tabe.cellBack(2, 9), kMagenta);
    EXPECT_EQ(f().tabe.cellBack(2, 25), kMagenta);
}

TEST_F(ChunkMarks, PopupWhileTypingChangesTheMarksButDrawsNothing) {
    forms::typeText(f(), f().mdstart, "12");
    f().MSrow = 1;
    f().MScol = 1;
    f().popmend.choose();
    EXPECT_EQ(st().MarkEnd, 100 + 1);  // byte 16 is before Mark Start
    // The digits were added to the "100" in the box, and the end box still reads 200 though the
    // mark is 101: the pending input holds back the redraw.
    EXPECT_EQ(f().mdstart.text(), "10012");
    EXPECT_EQ(f().mdend.text(), "200");
    EXPECT_TRUE(st().InputPending);
}

TEST_F(ChunkMarks, PopupMarksTheByteTheFrozenGridShows) {
    forms::typeText(f(), f().Dstart, "4096");
    f().Gstart.fireClick();  // ShowStart moves to 100, the grid still shows offset 0
    ASSERT_EQ(st().ShowStart, 100);
    f().MSrow = 0;
    f().MScol = 5;
    f().popmstart.choose();
    // Row 0, column 5 is byte 4 of the grid still on screen; going by ShowStart would have given
    // 104.
    EXPECT_EQ(st().MarkStart, 4);
}

TEST_F(ChunkMarks, BusyProgramRefusesMarkChanges) {
    // The program counts as busy while this object lives, so both attempts below are refused, each
    // with its own message.
    App::LongOperation busy(*app);
    typeAndEnter(f().mdstart, "300");
    f().popmdefault.choose();
    EXPECT_EQ(st().MarkStart, 100);
    EXPECT_EQ(st().MarkEnd, 200);
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(st().InputPending);  // the typed entry waits, as a rejected one does
}

TEST(MarkRules, FilesTooShortForTwoMarksKeepBothOnByteZero) {
    using namespace chunk;
    // With fewer than two bytes start cannot lie below end, so each rule must return both marks at
    // 0, even for offset 5.
    for (std::int64_t length : {0, 1}) {
        SCOPED_TRACE(length);
        const Marks zero{0, 0};
        EXPECT_EQ(StartEntry(zero, 5, length), zero);
        EXPECT_EQ(EndEntry(zero, 5, length), zero);
        EXPECT_EQ(SizeEntry(zero, 5, length), zero);
        EXPECT_EQ(MarkStartAt(zero, 5, length), zero);
        EXPECT_EQ(MarkEndAt(zero, 5, length), zero);
        EXPECT_EQ(DefaultMarks(length), zero);
    }
    // Two bytes leave exactly one Chunk.
    const Marks both{0, 1};
    EXPECT_EQ(StartEntry(both, 5, 2), both);
    EXPECT_EQ(EndEntry(both, 0, 2), both);
    EXPECT_EQ(SizeEntry(both, 0, 2), both);
    EXPECT_EQ(MarkStartAt(both, 1, 2), both);
    EXPECT_EQ(MarkEndAt(both, 0, 2), both);
}

struct ShortFile : AppFixture {};

TEST_F(ShortFile, OneByteFileKeepsItsMarksOnItsByte) {
    startWith(1);
    f().MSrow = 0;
    f().MScol = 1;
    f().popmend.choose();
    f().popmstart.choose();
    f().mdend.setText("");
    forms::typeText(f(), f().mdend, "7");
    forms::pressKey(f(), f().mdend, forms::vbKeyReturn);
    EXPECT_EQ(st().MarkStart, 0);
    EXPECT_EQ(st().MarkEnd, 0);
    EXPECT_EQ(f().Mdsize.text(), "1");
    // Both marks fall on the one byte, and the cell shows the colour of Mark End.
    EXPECT_EQ(f().tabe.cellBack(0, 1), kMagenta);
}

TEST_F(ShortFile, EmptyFileOpenedAfterAMarkedOneHasNoChunkBeyondIt) {
    startWith(10000);
    // These marks would lie beyond the end of the empty file, so opening it has to reset them.
    st().MarkStart = 100;
    st().MarkEnd = 200;
    f().Form_OLEDragDrop({writeFile(tmp.file("empty.bin"), "")});
    ASSERT_EQ(st().FileLength, 0);
    EXPECT_EQ(st().MarkStart, 0);
    EXPECT_EQ(st().MarkEnd, 0);
    EXPECT_EQ(f().mdstart.text(), "0");
    EXPECT_EQ(f().mdend.text(), "0");
}

}  // namespace
}  // namespace vt::test

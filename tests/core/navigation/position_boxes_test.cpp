/*
 * Checks how entries in the start and end boxes, decimal or hex, become the first offset of the
 * 512 byte window that the grid shows. Typing or pasting sets InputPending, and while it is set a
 * refresh leaves grid and boxes alone. With a file open, Enter applies the box it is pressed in
 * and Escape drops the entry; both clear the flag and redraw from ShowStart. The last test calls
 * the navigation functions directly, without an App.
 */
#include "navigation/position.h"
#include "navigation_support.h"

namespace vt::test {
namespace {

using forms::vbKeyEscape;
using forms::vbKeyReturn;

struct PositionBoxes : Navigation {};

// A start entry is used as it is and an end entry has 511 taken off; the result is then kept
// between 0 and length - 512. In 10000 bytes, 600 in Dend gives 89 and 9900 in Dstart is cut to
// 9488.
TEST_F(PositionBoxes, EnterMovesTheWindowToTheTypedPositionBounded) {
    struct Case {
        std::int64_t length;
        const char* box;
        const char* text;
        std::int64_t start;
    };
    // Text that holds no number counts as 0 and moves the window to the top instead of being
    // ignored. Dots only group digits, so 9.900 and 9900 give the same start.
    const Case cases[] = {
        {100, "Dstart", "40", 0},
        {100, "Dend", "600", 0},
        {10000, "Dstart", "9.900", 9488},
        {10000, "Dstart", "9900", 9488},
        {10000, "Dend", "600", 89},
        {10000, "Dend", "300", 0},
        {10000, "HStart", "1F0", 496},
        {10000, "HEnd", "258", 89},  // 600
        {10000, "Dstart", "abc", 0},
        {10000, "Dstart", "", 0},
        {10000, "HStart", "zz", 0},
        {10000, "Dstart", "-700", 0},
        {10000, "Dstart", " 1 2\t3", 123},  // blanks anywhere are ignored
        {10000, "Dstart", "5E2x", 500},     // an exponent; reading stops at the x
        {10000, "Dstart", "25E-1", 2},      // 2.5 rounds to the even neighbour
        {10000, "Dend", "1E400", 9488},     // too large for a double
        {10000, "HEnd", "FFFFFFFFFFFFFFFFFFFFFF", 9488},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "' in " + std::to_string(c.length));
        startWith(c.length, std::to_string(c.length) + ".bin");
        // Starting at 32 gives the rows that expect 0 in the 10000 byte file their meaning: a
        // window that never moved would fail them.
        st().ShowStart = 32;
        f().RefreshShowWindow();
        typeInto(box(c.box), c.text, vbKeyReturn);
        EXPECT_EQ(st().ShowStart, c.start);
        EXPECT_FALSE(st().InputPending);
        // The refresh rewrote all four boxes and moved grid and thumb.
        std::int64_t end = std::min<std::int64_t>(c.start + 511, c.length - 1);
        // The end is 9999 for start 9488 in 10000 bytes, but 99 in the 100 byte file, which stops
        // before the window is full.
        EXPECT_EQ(f().Dstart.text(), convert::DottedNumber(c.start));
        EXPECT_EQ(f().HStart.text(), convert::Hex8(c.start));
        EXPECT_EQ(f().Dend.text(), convert::DottedNumber(end));
        EXPECT_EQ(f().HEnd.text(), convert::Hex8(end));
        EXPECT_EQ(topRowOffset(), convert::Hex8(c.start));
        EXPECT_DOUBLE_EQ(f().VSB.top(), static_cast<double>(c.start) * f().DScroll);
    }
}

TEST_F(PositionBoxes, PastedOffsetStaysUntilEnterAppliesIt) {
    struct Case {
        const char* box;
        const char* pasted;
        std::int64_t start;
    };
    const Case cases[] = {
        {"Dstart", "5.000", 5000},
        {"Dend", "1000", 489},
        {"HStart", "1F0", 496},
        {"HEnd", "3FF", 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        startWith(10000);
        forms::TextBox& b = box(c.box);
        b.SetFocus();
        // With the old text selected the paste replaces it, so the box holds exactly the pasted
        // value.
        b.select(0, static_cast<int>(b.text().size()));
        forms::pasteText(b, c.pasted);
        EXPECT_TRUE(st().InputPending);
        // The release of Ctrl+V, and a click that redraws, leave the pasted text.
        f().dispatchKeyUp(&b, 'V', 2);
        f().dispatchKeyUp(&b, forms::vbKeyControl, 0);
        // The click sets ShowStart from MarkStart, so the start checked after Enter has to come
        // from the pasted text.
        f().Gstart.fireClick();
        EXPECT_EQ(b.text(), c.pasted);
        forms::pressKey(f(), b, vbKeyReturn);
        EXPECT_EQ(st().ShowStart, c.start);
        EXPECT_FALSE(st().InputPending);
    }
}

TEST_F(PositionBoxes, DottedStartSentBackUnchangedKeepsTheWindow) {
    startWith(1049088);  // the highest start is exactly 1048576
    st().ShowStart = 1048576;
    f().RefreshShowWindow();
    ASSERT_EQ(f().Dstart.text(), "1.048.576");
    // Nothing was typed, so Enter reads back what the refresh wrote. Were the first dot a decimal
    // point, the entry would read as about 1 and the window would jump.
    forms::pressKey(f(), f().Dstart, vbKeyReturn);
    EXPECT_EQ(st().ShowStart, 1048576);
    EXPECT_EQ(f().Dstart.text(), "1.048.576");
    EXPECT_EQ(topRowOffset(), "00100000");
}

TEST_F(PositionBoxes, PendingInputFreezesTheGridUntilEscapeRedraws) {
    startWith(10000);
    st().MarkStart = 5000;
    f().Dstart.setText("");
    forms::typeText(f(), f().Dstart, "77");
    EXPECT_TRUE(st().InputPending);
    // The jump changes ShowStart at once, but its refresh draws nothing while input is pending, so
    // state and grid differ until Escape.
    f().Gstart.fireClick();
    EXPECT_EQ(st().ShowStart, 5000);
    EXPECT_EQ(topRowOffset(), "00000000");  // frozen
    EXPECT_EQ(f().Dstart.text(), "77");
    forms::pressKey(f(), f().Dstart, vbKeyEscape);
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(topRowOffset(), convert::Hex8(5000));
    EXPECT_EQ(f().Dstart.text(), "5.000");
}

TEST_F(PositionBoxes, EscapeDiscardsTypingInEveryBoxWithAFileOpen) {
    startWith(10000);
    st().ShowStart = 1024;
    f().RefreshShowWindow();
    // A braced list in a range for needs one element type, hence the casts to the common base.
    for (forms::TextBox* box : {static_cast<forms::TextBox*>(&f().HStart),
                                static_cast<forms::TextBox*>(&f().HEnd), &f().Dstart, &f().Dend}) {
        SCOPED_TRACE(box->name());
        std::string before = box->text();
        forms::typeText(f(), *box, "9");
        EXPECT_TRUE(st().InputPending);
        forms::pressKey(f(), *box, vbKeyEscape);
        EXPECT_FALSE(st().InputPending);
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(st().ShowStart, 1024);
    }
}

TEST_F(PositionBoxes, WithoutAFileTheTypedTextStays) {
    start();
    typeInto(f().Dstart, "123", vbKeyEscape);
    EXPECT_EQ(f().Dstart.text(), "123");
    typeInto(f().HStart, "1F0", vbKeyReturn);
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_EQ(f().HStart.text(), "1F0");
}

// Enter in HEnd clears the flag for Dstart too, and the redraw then replaces the unapplied 4000:
// hex 3FF is 1023, less 511 gives 512.
TEST_F(PositionBoxes, OnePendingFlagForAllBoxes) {
    startWith(10000);
    f().Dstart.setText("");
    forms::typeText(f(), f().Dstart, "4000");
    typeInto(f().HEnd, "3FF", vbKeyReturn);  // applies HEnd's text, not Dstart's
    EXPECT_EQ(st().ShowStart, 512);
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(f().Dstart.text(), "512");
}

TEST_F(PositionBoxes, EnterInHStartLetsQueuedEventsRunBeforeItDraws) {
    startWith(10000);
    std::string shownDuringYield;
    bool pendingDuringYield = false;
    f().HStart.setText("");
    forms::typeText(f(), f().HStart, "400");
    ui.post([&] {
        pendingDuringYield = st().InputPending;
        f().RefreshShowWindow();  // draws nothing yet
        shownDuringYield = topRowOffset();
    });
    forms::pressKey(f(), f().HStart, vbKeyReturn);
    // The flag starts out false here, so this also proves that the posted event ran before Enter
    // finished.
    EXPECT_TRUE(pendingDuringYield);
    EXPECT_EQ(shownDuringYield, "00000000");
    EXPECT_EQ(topRowOffset(), "00000400");
    EXPECT_EQ(f().HStart.text(), "00000400");  // no line break was typed
}

TEST_F(PositionBoxes, GotoButtonsJumpToTheMarks) {
    struct Case {
        std::int64_t markStart, markEnd;
        bool toEnd;
        std::int64_t start;
    };
    const Case cases[] = {
        {5000, 9999, false, 5000},
        {9900, 9999, false, 9488},  // the refresh bounds it to the last full window
        {0, 300, true, 0},
        {0, 5000, true, 4489},
    };
    startWith(10000);
    // The marks are set anew for each case, but the checks after the loop read the window left by
    // the last one, so that case must stay last.
    for (const Case& c : cases) {
        st().MarkStart = c.markStart;
        st().MarkEnd = c.markEnd;
        (c.toEnd ? f().Gend : f().Gstart).fireClick();
        EXPECT_EQ(st().ShowStart, c.start);
    }
    // Mark End on the last byte shown.
    EXPECT_EQ(f().tabe.textMatrix(31, 0), convert::Hex8(4985));
    // Row 31 starts 496 bytes after 4489, at 4985, and its sixteenth byte is 5000.
    EXPECT_EQ(f().Dend.text(), "5.000");
}

TEST(PositionRules, EntriesAreBoundedToTheFile) {
    using namespace navigation;
    EXPECT_EQ(HighestShowStart(300), 0);
    EXPECT_EQ(HighestShowStart(512), 0);
    EXPECT_EQ(HighestShowStart(513), 1);
    constexpr std::int64_t kMax = INT64_MAX;
    EXPECT_EQ(StartForStartEntry(-kMax, 10000), 0);
    EXPECT_EQ(StartForEndEntry(-kMax, 10000), 0);  // no underflow
    EXPECT_EQ(StartForEndEntry(511, 10000), 0);
    EXPECT_EQ(StartForEndEntry(513, 10000), 2);
    // Taking off 511 still leaves the start one past the highest allowed, so the bound decides.
    EXPECT_EQ(StartForEndEntry(kMax, kMax), kMax - 512);
    EXPECT_EQ(StartForStartEntry(kMax, std::int64_t{1} << 42), (std::int64_t{1} << 42) - 512);
    // The end shown is the last byte's offset, never one past it.
    EXPECT_EQ(ShowEnd(0, 100), 99);
    EXPECT_EQ(ShowEnd(0, 1), 0);
    // An empty file has no last byte; the end stays at 0 instead of becoming -1.
    EXPECT_EQ(ShowEnd(0, 0), 0);
    EXPECT_EQ(ShowEnd(0, 10000), 511);
    EXPECT_EQ(ShowEnd(9488, 10000), 9999);
}

}  // namespace
}  // namespace vt::test

// The Go to Offset window headless: it moves the Show Window as Enter in Dstart
// does, and a text it cannot read moves nothing.

#include "search/go_to_offset.h"

#include "convert/convert.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using forms::vbKeyEscape;
using forms::vbKeyReturn;

struct GoToOffsetTest : AppFixture {
    GoToOffset& go() { return app->goToOffset; }
    /// Ctrl+G, the text typed over the box's, then Enter.
    void goTo(const std::string& text) {
        ASSERT_TRUE(f().dispatchShortcut(&f().tabe, {'G', forms::vbCtrlMask}));
        ASSERT_TRUE(go().visible());
        ASSERT_TRUE(go().Where.hasFocus());
        ASSERT_EQ(go().Where.selLength(), static_cast<int>(go().Where.text().size()));
        forms::pasteText(go().Where, "");
        forms::typeText(go(), go().Where, text);
        forms::pressKey(go(), go().Where, vbKeyReturn);
    }
    /// Where Enter in Dstart puts the Show Window and the thumb for this decimal text.
    std::pair<std::int64_t, double> viaDstart(const std::string& text) {
        f().Dstart.setText(text);
        forms::pressKey(f(), f().Dstart, vbKeyReturn);
        return {st().ShowStart, f().VSB.top()};
    }
};

TEST_F(GoToOffsetTest, MovesTheShowWindowAsTheSameValueTypedIntoDstartDoes) {
    startWith(100000);
    const struct {
        const char* typed;
        std::int64_t from;
        const char* dstart;  // the same start typed into Dstart
    } cases[] = {
        {"0x1000", 0, "4096"},   {"1F0h", 0, "496"},     {"40.000", 0, "40.000"},
        {"+0x10", 4096, "4112"}, {"-100", 4096, "3996"}, {"-5000", 4096, "0"},
        {"50%", 0, "50000"},     {"100%", 0, "99488"},   {"0xFFFFFFFFFFFF", 0, "99488"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        viaDstart(std::to_string(c.from));
        const auto want = viaDstart(c.dstart);
        viaDstart(std::to_string(c.from));
        goTo(c.typed);
        EXPECT_EQ(st().ShowStart, want.first);
        EXPECT_EQ(f().VSB.top(), want.second);
        EXPECT_EQ(f().Dstart.text(), convert::DottedNumber(want.first));
        EXPECT_FALSE(go().visible());
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(GoToOffsetTest, TypedInputPendingInABoxIsDroppedAsEnterInDstartDropsIt) {
    startWith(100000);
    st().MarkStart = 200;
    f().RefreshShowWindow();
    forms::typeText(f(), f().mdstart, "77");
    ASSERT_TRUE(st().InputPending);
    goTo("0x2000");
    EXPECT_EQ(st().ShowStart, 0x2000);
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(f().mdstart.text(), "200");
}

TEST_F(GoToOffsetTest, ATextItCannotReadIsNamedAndNothingMoves) {
    startWith(100000);
    viaDstart("3000");
    goTo("1.5");
    EXPECT_EQ(st().ShowStart, 3000);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("\"1.5\" is not an offset", 0), 0u);
    EXPECT_EQ(ui.messages[0].title, "Go to Offset");
    // The window stays, its text selected for the next try; Escape closes it.
    EXPECT_TRUE(go().visible());
    EXPECT_EQ(go().Where.text(), "1.5");
    EXPECT_EQ(go().Where.selLength(), 3);
    forms::pressKey(go(), go().Where, vbKeyEscape);
    EXPECT_FALSE(go().visible());
    EXPECT_EQ(st().ShowStart, 3000);
}

TEST_F(GoToOffsetTest, EditModeKeepsTheShowWindowWhereTheTypedBytesBelong) {
    startWith(100000);
    ASSERT_TRUE(f().dispatchShortcut(&f().tabe, {'G', forms::vbCtrlMask}));
    f().edit.fireClick();
    ASSERT_EQ(f().edit.caption(), "Save");
    forms::typeText(go(), go().Where, "0x1000");
    forms::pressKey(go(), go().Where, vbKeyReturn);
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_TRUE(st().InputPending);  // the typed bytes stay on the grid
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt.rfind("Edit mode is on", 0), 0u);
}

}  // namespace
}  // namespace vt::test

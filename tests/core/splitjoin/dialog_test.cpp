/*
 * Puts questions to the confirmation window and answers them with its button, with keys and by
 * closing it. The command name given with a question lands in Action of the main window and the
 * answer in OK there, and Action still holds the name after the window has closed.
 */
#include "splitjoin/dialog.h"

#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

struct DialogTest : AppFixture {
    Dialog& dialog() { return app->dialog; }
};

TEST_F(DialogTest, TheAnswerIsLeftInTheMainWindowAndTheCommandStays) {
    start();
    EXPECT_EQ(dialog().caption(), "Are You sure ?");
    EXPECT_EQ(dialog().OKButton.caption(), "OK");
    EXPECT_EQ(dialog().CancelButton.caption(), "Cancel");

    dialog().Ask("split", "Split into 4 parts?");
    EXPECT_TRUE(dialog().visible());
    EXPECT_EQ(dialog().Warning.caption(), "Split into 4 parts?");
    EXPECT_EQ(f().Action, "split");
    EXPECT_FALSE(f().OK);
    dialog().CancelButton.fireClick();
    EXPECT_FALSE(dialog().visible());
    EXPECT_FALSE(f().OK);
    EXPECT_EQ(f().Action, "split");

    // A new question replaces the old one; Enter answers OK.
    dialog().Ask("join", "Join 3 files?");
    EXPECT_EQ(dialog().Warning.caption(), "Join 3 files?");
    forms::pressKey(dialog(), dialog().Warning, forms::vbKeyReturn);
    EXPECT_TRUE(f().OK);
    EXPECT_EQ(f().Action, "join");
    EXPECT_FALSE(dialog().visible());

    // Escape and closing the window decline.
    dialog().Ask("del&split", "Delete the old parts?");
    forms::pressKey(dialog(), dialog().Warning, forms::vbKeyEscape);
    EXPECT_FALSE(f().OK);
    // OK is already false after Escape, so it is set to true by hand; otherwise the check after
    // close() would pass even if closing changed nothing.
    f().OK = true;
    dialog().Show();
    dialog().close();
    EXPECT_FALSE(f().OK);
    EXPECT_FALSE(dialog().visible());
}

}  // namespace
}  // namespace vt::test

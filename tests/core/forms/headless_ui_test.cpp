/*
 * Checks that the scripted user interface takes message box replies from answers and runs posted
 * actions in DoEvents.
 */
#include "forms/headless_ui.h"

#include <gtest/gtest.h>

using namespace vt::forms;

TEST(HeadlessUi, AnswersFromScriptAndRunsPostedActionsOnce) {
    HeadlessUi ui;
    ui.answers = {vbCancel};
    EXPECT_EQ(ui.MsgBox("Sure ?", vbOKCancel, "t"), vbCancel);
    // The one scripted answer is used up, so the reply falls back to vbOK.
    EXPECT_EQ(ui.MsgBox("Again"), vbOK);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].title, "t");

    int runs = 0;
    ui.post([&] {
        ++runs;
        ui.post([&] { runs += 10; });  // waits for the next call
    });
    ui.DoEvents();
    EXPECT_EQ(runs, 1);
    ui.DoEvents();
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(ui.doEventsCount, 2);
}

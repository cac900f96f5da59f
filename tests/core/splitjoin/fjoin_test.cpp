/*
 * Drives the join selection window through simulated clicks, typed text and resizes, then checks
 * what it shows and what it hands on. Clicks in the file list build an ordered selection that is
 * mirrored as quoted names in the text box. Starting a join stores that list and the target path
 * in the divide form, and sets the pending action and the warning caption. The fixture puts the
 * source files on disk before the window opens, and the tests rely on those names.
 */
#include "splitjoin/fjoin.h"

#include "core/dialogs/dialog_layout.h"
#include "core/splitjoin/splitjoin_support.h"
#include "forms/keys.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using forms::vbCtrlMask;
using forms::vbShiftMask;
using Strings = std::vector<std::string>;

struct FjoinTest : SplitJoinFixture {
    void SetUp() override {
        for (const char* n : {"a.000", "a.001", "a.002", "a.003"}) writeFile(tmp.file(n), n);
        open(patternBytes(10));
        app->showJoinSelection();
    }
    // Looks the row up by name on each call, so a click still hits the right file after the list
    // has been refilled. A shift of 0 is a plain click.
    void click(const std::string& name, int shift = 0) {
        fjoin().Flist.clickItem(fjoin().Flist.indexOf(name), shift);
    }
};

TEST_F(FjoinTest, TheListFollowsTheClickOrder) {
    EXPECT_EQ(fjoin().caption(), "Join");
    EXPECT_EQ(fjoin().Ftext.text(), "Basefile");
    EXPECT_EQ(fjoin().Dest.text(), "Destination");
    EXPECT_EQ(fjoin().Ljoin.caption(), "Join files as");

    click("a.002");
    EXPECT_EQ(fjoin().Ftext.text(), R"("a.002" )");
    click("a.000", vbCtrlMask);
    click("a.001", vbCtrlMask);
    EXPECT_EQ(fjoin().Ftext.text(), R"("a.002" "a.000" "a.001" )");
    click("a.000", vbCtrlMask);  // deselects
    EXPECT_FALSE(fjoin().Flist.selected(fjoin().Flist.indexOf("a.000")));
    EXPECT_EQ(fjoin().Ftext.text(), R"("a.002" "a.001" )");

    // The plain click sets the start of the range, and the shift click extends it to a.003, taking
    // in the two rows between.
    click("a.000");
    click("a.003", vbShiftMask);
    EXPECT_EQ(fjoin().Ftext.text(), R"("a.000" "a.001" "a.002" "a.003" )");
    EXPECT_EQ(fjoin().Flist.selectedFiles(), (Strings{"a.000", "a.001", "a.002", "a.003"}));
    click("a.001");  // a plain click restarts
    EXPECT_EQ(fjoin().Ftext.text(), R"("a.001" )");
    EXPECT_EQ(fjoin().Flist.selectedFiles(), Strings{"a.001"});
}

TEST_F(FjoinTest, ActivationKeepsTheSelectionAndAnotherFolderStartsAfresh) {
    click("a.003");
    click("a.001", vbCtrlMask);
    // The file vanishes while selected, so activation has to drop it from the click order yet keep
    // a.001.
    fs::remove(tmp.file("a.003"));
    fjoin().Form_Activate();
    EXPECT_EQ(fjoin().clickOrder(), Strings{"a.001"});
    EXPECT_EQ(fjoin().Ftext.text(), R"("a.001" )");

    fs::create_directory(tmp.file("sub"));
    writeFile(tmp.file("sub/b.000"), "b");
    // Activating again lets the folder list pick up the new directory, which is then opened as the
    // last row.
    fjoin().Form_Activate();
    const auto rows = fjoin().Dlist.rows();
    fjoin().Dlist.open(static_cast<int>(rows.size()) - 1);
    EXPECT_TRUE(fjoin().clickOrder().empty());
    // With Ctrl held, a leftover a.001 would still appear in front of b.000, so this shows the old
    // order is gone.
    click("b.000", vbCtrlMask);
    EXPECT_EQ(fjoin().Ftext.text(), R"("b.000" )");
}

TEST_F(FjoinTest, JoinRecordsTheQuotedListAndADoubleClickOneName) {
    // The surrounding blanks must be trimmed and the bare name quoted before it is stored.
    fjoin().Ftext.setText("  a.001 ");
    fjoin().Dest.setText("out.bin");
    fjoin().ActionB_Click();
    EXPECT_EQ(divide().BSfile, R"("a.001")");
    EXPECT_EQ(divide().DSfile, tmp.file("out.bin"));
    EXPECT_EQ(fjoin().JoinFolder, tmp.dir());
    EXPECT_EQ(f().Action, "join");
    EXPECT_EQ(app->dialog.Warning.caption(), "Join files as " + tmp.file("out.bin") + " ? ");

    fjoin().Flist.dblClickItem(fjoin().Flist.indexOf("a.002"));
    EXPECT_EQ(divide().BSfile, R"("a.002")");
    EXPECT_TRUE(fjoin().visible());

    fjoin().Dest.setText("a.000");  // exists, and is not a source from a.002 on
    fjoin().ActionB_Click();
    EXPECT_EQ(f().Action, "del&join");
    EXPECT_EQ(app->dialog.Warning.caption(),
              "Warning, file " + tmp.file("a.000") + " exists, do you want to overwrite ? ");

    fjoin().HelpSJ_Click();
    EXPECT_TRUE(app->helpsplit.visible());
    fjoin().Cancel_Click();
    EXPECT_FALSE(fjoin().visible());
    // Cancelling only hides the window; the action set by the last join stays.
    EXPECT_EQ(f().Action, "del&join");
}

TEST_F(FjoinTest, LayoutAtTheMinimumAndAtALargeSize) {
    Fjoin& w = fjoin();
    w.move(0, 0, 1000, 1000);
    w.Form_Resize();
    EXPECT_EQ(w.width(), Fjoin::kMinWidth);
    EXPECT_EQ(w.height(), Fjoin::kMinHeight);
    expectTidy(w);

    w.move(0, 0, 20000, 15000);
    w.Form_Resize();
    expectTidy(w);
    // Converts a margin of 60 from window units to scale units; a scale width half the window
    // width would give 30.
    const double gx = 60 * w.scaleWidth() / w.width(), gy = 60 * w.scaleHeight() / w.height();
    EXPECT_DOUBLE_EQ(w.ActionB.left() + w.ActionB.width(), w.scaleWidth() - gx);
    EXPECT_DOUBLE_EQ(w.Dest.top() + w.Dest.height(), w.scaleHeight() - gy);
    EXPECT_DOUBLE_EQ(w.Dest.left(), w.Ljoin.left() + w.Ljoin.width() + gx);
    EXPECT_DOUBLE_EQ(w.Dest.left() + w.Dest.width(), w.scaleWidth() - gx);
    EXPECT_DOUBLE_EQ(w.Ftext.top() + w.Ftext.height(), w.Dest.top() - gy);
    EXPECT_DOUBLE_EQ(w.HelpSJ.top() + w.HelpSJ.height(), w.Dest.top() - gy);
    EXPECT_DOUBLE_EQ(w.Dlist.width(), 0.35 * w.scaleWidth());
    EXPECT_DOUBLE_EQ(w.Flist.top() + w.Flist.height(), w.Ftext.top() - gy);
}

}  // namespace
}  // namespace vt::test

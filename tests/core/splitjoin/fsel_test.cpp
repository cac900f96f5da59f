/*
 * Drives the split window of a headless program from outside. The fixture opens a ten byte file,
 * sets a part size of 3 and shows the window; the tests then press its controls and read back the
 * command in f().Action, the base name in divide().BSfile and the question in app->dialog.
 * Pressing Split just records a command and asks, so no test here ends with parts on disk. Files
 * written after the window is shown need a Form_Activate before a test looks them up in the list.
 */
#include "splitjoin/fsel.h"

#include "core/dialogs/dialog_layout.h"
#include "core/splitjoin/splitjoin_support.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct FselTest : SplitJoinFixture {
    // The file and the part size come before the window is shown, because its caption quotes both.
    void SetUp() override {
        open(patternBytes(10));
        divide().CHsize = 3;
        app->showSplitTarget();
    }
    // tmp.dir() ends with the separator while Dlist.path() has none, so the last character is
    // dropped before the two are compared.
    std::string folder() const { return tmp.dir().substr(0, tmp.dir().size() - 1); }
};

TEST_F(FselTest, ThePlannersSplitShowsTheFolderOfCurrentDir) {
    EXPECT_TRUE(fsel().visible());
    EXPECT_EQ(fsel().caption(), "Split file: " + tmp.file("data.bin") + " in chunks of 3 Bytes");
    EXPECT_EQ(fsel().ActionB.caption(), "Split");
    EXPECT_EQ(fsel().Ftext.text(), "Basename.000");
    EXPECT_EQ(fsel().Dlist.path(), folder());
    EXPECT_EQ(fsel().Flist.files(), Strings{"data.bin"});

    // Files made meanwhile are listed when the window is activated again.
    writeFile(tmp.file("new.bin"), "n");
    // A row is selected before the refresh to prove that rebuilding the list keeps the selected
    // name.
    fsel().Flist.clickItem(0);
    fsel().Form_Activate();
    EXPECT_EQ(fsel().Flist.files(), (Strings{"data.bin", "new.bin"}));
    EXPECT_EQ(fsel().Flist.fileName(), "data.bin");
}

TEST_F(FselTest, AClickNamesTheBaseAndSplitAsksOrWarns) {
    writeFile(tmp.file("abab.000"), "earlier");
    fsel().Form_Activate();
    fsel().Flist.clickItem(fsel().Flist.indexOf("abab.000"));
    EXPECT_EQ(fsel().Ftext.text(), "abab.000");
    // abab.000 is on disk, so the recorded command also deletes. The window stays open behind the
    // question, which is what lets the next step choose again.
    fsel().ActionB_Click();
    EXPECT_EQ(f().Action, "del&split");
    EXPECT_EQ(divide().BSfile, tmp.file("abab.000"));
    EXPECT_TRUE(app->dialog.visible());
    EXPECT_EQ(app->dialog.Warning.caption(),
              "Warning, file " + tmp.file("abab.000") +
                  " exist, going ahead will delete it and every other files of the previous "
                  "splitting");
    EXPECT_TRUE(fsel().visible());

    // Choosing again before answering: the last choice wins.
    fsel().Ftext.setText("new.000");
    // new.000 does not exist, so the pending "del&split" is replaced by a plain "split", and the
    // question changes with it.
    fsel().ActionB_Click();
    EXPECT_EQ(f().Action, "split");
    EXPECT_EQ(divide().BSfile, tmp.file("new.000"));
    EXPECT_EQ(app->dialog.Warning.caption(), "Split current file ?");

    // An existing name without digits names no earlier part: its parts get ".000".
    fsel().Ftext.setText("data.bin");
    fsel().ActionB_Click();
    EXPECT_EQ(f().Action, "split");
    EXPECT_TRUE(messages().empty());
}

TEST_F(FselTest, ADoubleClickHidesTheWindowAndACancelledQuestionRunsNothing) {
    writeFile(tmp.file("abab.000"), "earlier");
    fsel().Form_Activate();
    fsel().Flist.dblClickItem(fsel().Flist.indexOf("abab.000"));
    EXPECT_FALSE(fsel().visible());
    EXPECT_EQ(f().Action, "del&split");
    app->dialog.CancelButton_Click();
    // These are as many ticks as the fixture's confirm() gives, enough for a confirmed command to
    // run. After Cancel the recorded Action stays but nothing acts on it, so the earlier file
    // keeps its content.
    for (int i = 0; i < 3; ++i) f().Timer1.tick();
    EXPECT_EQ(f().Action, "del&split");
    EXPECT_EQ(readFile(tmp.file("abab.000")), "earlier");
    EXPECT_EQ(namesIn(tmp.dir()), (Strings{"abab.000", "data.bin"}));

    // A double click the split refuses (the open file would be a part) shows it again.
    divide().CHsize = 1;
    writeFile(tmp.file("abab.001"), "x");
    // The open file now carries the number right after the chosen abab.000. The refusal shows as
    // one message and the window back on screen.
    f().OpenFile(tmp.file("abab.001"));
    fsel().Form_Activate();
    fsel().Flist.dblClickItem(fsel().Flist.indexOf("abab.000"));
    EXPECT_TRUE(fsel().visible());
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(FselTest, CancelHidesAndHelpShowsTheHelp) {
    // A command recorded beforehand shows that Cancel hides the window without touching Action.
    f().Action = "join";
    fsel().Cancel_Click();
    EXPECT_FALSE(fsel().visible());
    EXPECT_EQ(f().Action, "join");
    fsel().HelpSJ_Click();
    EXPECT_TRUE(app->helpsplit.visible());
    EXPECT_EQ(app->helpsplit.caption(), "Split & Join Help");
    EXPECT_EQ(app->helpsplit.RichTextBox1.text(), f().HelpSJmess);
}

TEST_F(FselTest, FoldersKeepOneTrailingSeparatorAndAMissingDriveIsReported) {
    fs::create_directory(tmp.file("sub"));
    fsel().Form_Activate();
    const auto rows = fsel().Dlist.rows();
    // sub is the one folder inside the temporary folder, and the test counts on it being the last
    // row.
    fsel().Dlist.open(static_cast<int>(rows.size()) - 1);
    // CurrentDir ends with exactly one separator, so adding the typed name gives sub/p.000 with no
    // doubled slash.
    EXPECT_EQ(st().CurrentDir, tmp.file("sub") + "/");
    fsel().Ftext.setText("p.000");
    fsel().ActionB_Click();
    EXPECT_EQ(divide().BSfile, tmp.file("sub/p.000"));

    // The folder no-medium is never created, so choosing it as a drive must fail: one message, the
    // drive back at "/" and CurrentDir as it was.
    ui.volumes = {"/", tmp.file("no-medium")};
    fsel().Form_Activate();
    fsel().Drive1.setDrive(tmp.file("no-medium"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "Drive is not present");
    EXPECT_EQ(ui.messages[0].style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(ui.messages[0].title, "System Message");
    EXPECT_EQ(fsel().Drive1.drive(), "/");
    EXPECT_EQ(st().CurrentDir, tmp.file("sub") + "/");
}

TEST_F(FselTest, LayoutAtTheMinimumAndAtALargeSize) {
    Fsel& w = fsel();
    expectListLayout(w, w.ActionB, [&] { w.Form_Resize(); });
    w.setWindowState(forms::WindowState::Normal);
    w.move(0, 0, 20000, 15000);
    w.Form_Resize();
    // Converts a margin of 60 from the window's outer height to its inner scale. If the inner
    // scale were half the outer height, the gap under the Help button would be 30.
    const double gy = 60 * w.scaleHeight() / w.height();
    EXPECT_DOUBLE_EQ(w.Cancel.left(), w.ActionB.left());
    EXPECT_DOUBLE_EQ(w.HelpSJ.left(), w.ActionB.left());
    EXPECT_DOUBLE_EQ(w.HelpSJ.top() + w.HelpSJ.height(), w.scaleHeight() - gy);
}

}  // namespace
}  // namespace vt::test

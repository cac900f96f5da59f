/*
 * Exercises the Save dialog in both of its uses, saving the complete file under a new name and
 * saving a marked chunk, with a 64-byte file already open. Menu choices on the main window show
 * the dialog, which stays open beside it, so the tests change marks, folder or contents in between
 * and then press Save. They check the bytes on disk, the name of the open file and the messages
 * shown.
 */
#include "dialogs/saver.h"

#include <filesystem>

#include "core/dialogs/dialog_layout.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

/// A program with a 64-byte file open in the temporary folder.
struct SaverTest : AppFixture {
    SaverTest() { startWith(64); }
    Saver& saver() { return app->saver; }
};

TEST_F(SaverTest, FirstShowStartsInCurrentDirAndLaterShowsKeepTheFolderShown) {
    fs::create_directory(tmp.file("sub"));
    writeFile(tmp.file("sub/inner.bin"), "x");
    f().sav.choose();
    Saver& s = saver();
    ASSERT_TRUE(s.visible());
    EXPECT_EQ(s.caption(), "Save File as..");
    EXPECT_EQ(s.Fsave.caption(), "Save");
    EXPECT_EQ(s.Cancel.caption(), "Cancel");
    EXPECT_EQ(s.Dlist.path() + "/", tmp.dir());
    EXPECT_EQ(s.Flist.files(), std::vector<std::string>{"data.bin"});
    EXPECT_EQ(s.st, 0);
    EXPECT_EQ(s.en, 63);

    // The only subfolder is the last row, after the folders that lead to it.
    s.Dlist.open(static_cast<int>(s.Dlist.rows().size()) - 1);  // a double click on "sub"
    EXPECT_EQ(st().CurrentDir, tmp.file("sub") + "/");
    EXPECT_EQ(s.Flist.files(), std::vector<std::string>{"inner.bin"});
    s.Cancel.fireClick();
    EXPECT_FALSE(s.visible());

    // The Open dialog browses elsewhere meanwhile; the Save dialog still shows "sub",
    // and saves there, as shown.
    st().CurrentDir = tmp.dir();
    f().sachnk2.choose();
    EXPECT_EQ(s.Dlist.path(), tmp.file("sub"));
    s.Ftext.setText("part.bin");
    s.Fsave.fireClick();
    EXPECT_EQ(readFile(tmp.file("sub/part.bin")), patternBytes(64));
    // The name must not appear in the folder CurrentDir pointed to before the save.
    EXPECT_FALSE(fs::exists(tmp.file("part.bin")));
    EXPECT_EQ(st().CurrentDir, tmp.file("sub") + "/");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaverTest, ClickNamesTheFileEnterSavesEscapeAndClosingCancel) {
    writeFile(tmp.file("old.bin"), "old");
    f().sachnk.choose();
    Saver& s = saver();
    s.Flist.clickItem(s.Flist.indexOf("old.bin"));
    EXPECT_EQ(s.Ftext.text(), "old.bin");
    EXPECT_TRUE(s.visible());
    // Clicking a listed file only copies its name into the box; nothing is written until Save or
    // Enter.
    EXPECT_EQ(readFile(tmp.file("old.bin")), "old");

    forms::pressKey(s, s.Flist, forms::vbKeyEscape);
    EXPECT_FALSE(s.visible());
    f().sachnk.choose();
    s.close();
    EXPECT_FALSE(s.visible());
    EXPECT_FALSE(app->ended());
    EXPECT_TRUE(ui.messages.empty());

    f().sachnk.choose();
    // The box is emptied first so that the typed name is the whole name and not an addition to
    // "old.bin".
    s.Ftext.setText("");
    forms::typeText(s, s.Ftext, "typed.bin");
    forms::pressKey(s, s.Ftext, forms::vbKeyReturn);
    EXPECT_FALSE(s.visible());
    EXPECT_EQ(readFile(tmp.file("typed.bin")), patternBytes(64));
}

// Spaces alone count as no name. The list is read again after each refusal and compared with the
// earlier one, which shows that no file with an odd name was created.
TEST_F(SaverTest, AnEmptyOrBlankNameIsReportedAndTheDialogStays) {
    f().sav.choose();
    Saver& s = saver();
    const std::vector<std::string> before = s.Flist.files();
    for (const char* name : {"", "   "}) {
        // The quotes make the empty and the blank name tell apart in a failure message.
        SCOPED_TRACE(std::string("'") + name + "'");
        ui.messages.clear();
        s.Ftext.setText(name);
        s.Fsave.fireClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].prompt.find("name"), std::string::npos);
        EXPECT_TRUE(s.visible());
        EXPECT_EQ(st().FileName, tmp.file("data.bin"));
        s.Flist.refresh();
        EXPECT_EQ(s.Flist.files(), before);
    }
}

TEST_F(SaverTest, LayoutAtTheMinimumAndAtALargeSize) {
    f().sav.choose();
    Saver& s = saver();
    expectTidy(s);  // as first shown
    expectListLayout(s, s.Fsave, [&] { s.Form_Resize(); });
    // The shared check leaves the window minimised and 100 by 100. It has to be normal again
    // before the resize handler runs, since a minimised window is not laid out.
    s.setWindowState(forms::WindowState::Normal);
    s.Form_Resize();
    EXPECT_DOUBLE_EQ(s.Cancel.left(), s.Fsave.left());
    EXPECT_GT(s.Cancel.top(), s.Fsave.top() + s.Fsave.height());
}

// The dialog does not block the main window: what changes there meanwhile counts.
TEST_F(SaverTest, SaveAsTakesTheFileAsItIsWhenSaveIsPressedAndAStaleChunkIsRefused) {
    Saver& s = saver();
    f().sav.choose();
    st().BufferData = "appended";
    f().menuappend.choose();  // the file grows behind the dialog
    // 64 bytes plus the 8 of "appended". Save As must write all 72, not the range known when the
    // dialog was shown.
    ASSERT_EQ(st().FileLength, 72);
    ui.messages.clear();
    s.Ftext.setText("whole.bin");
    s.Fsave.fireClick();
    EXPECT_EQ(readFile(tmp.file("whole.bin")), patternBytes(64) + "appended");
    EXPECT_EQ(st().FileName, tmp.file("whole.bin"));
    EXPECT_EQ(st().FileLength, 72);

    // A Chunk chosen, then the file cut: its bytes are no longer the ones it named.
    st().MarkStart = 10;
    st().MarkEnd = 19;
    // The chunk is fixed at this point as 10 to 19; the marks set afterwards only steer the cut.
    f().sachnk.choose();
    st().MarkStart = 0;
    st().MarkEnd = 4;
    // Cutting offsets 0 to 4 moves the rest down by five. Offsets 10 to 19 still lie inside the
    // file, so a range check alone would pass and save the wrong bytes.
    f().Cut.fireClick();
    ui.messages.clear();
    s.Ftext.setText("chunk.bin");
    s.Fsave.fireClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("changed since the Save dialog was shown"),
              std::string::npos)
        << ui.messages[0].prompt;
    EXPECT_FALSE(fs::exists(tmp.file("chunk.bin")));
}

// Save As and the Open dialog's Load would leave edit mode half on with its typed
// bytes lost: both wait until edit mode is left.
TEST_F(SaverTest, SaveAsAndLoadRefuseDuringEditMode) {
    writeFile(tmp.file("other.bin"), "other");
    f().MSrow = 0;
    f().MScol = 1;
    f().popedit.choose();
    for (char c : std::string("41")) forms::pressChar(f(), f().tabe, c);
    // The caption "Save" on the edit button shows that edit mode is really on; without it the
    // refusals below would prove nothing.
    ASSERT_EQ(f().edit.caption(), "Save");
    ui.messages.clear();
    f().sav.choose();
    saver().Ftext.setText("copy.bin");
    saver().Fsave.fireClick();
    app->loader.Ftext.setText("other.bin");
    // The handler is called directly because the Open dialog has not been shown in this test.
    app->loader.Fload_Click();
    // One message for each refused action. The checks after it show that edit mode, the typed 41
    // and the open file all survived.
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto& m : ui.messages)
        EXPECT_NE(m.prompt.find("Edit mode is on"), std::string::npos) << m.prompt;
    EXPECT_FALSE(fs::exists(tmp.file("copy.bin")));
    EXPECT_EQ(st().FileName, tmp.file("data.bin"));
    EXPECT_EQ(f().edit.caption(), "Save");
    EXPECT_EQ(f().tabe.textMatrix(0, 1), "41");
}

}  // namespace
}  // namespace vt::test

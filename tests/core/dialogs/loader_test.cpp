/*
 * Drives the Open dialog through its controls and checks what reaches the program: the current
 * folder, the open file and its length, the main window's caption and grid, and the messages
 * shown. A test usually lays out files first, starts the program on the temporary folder, then
 * clicks, types or picks from the menu. Two forms of a folder path run through the checks: the
 * lists report it without a trailing separator, while CurrentDir carries one.
 */
#include "dialogs/loader.h"

#include <filesystem>

#include "core/dialogs/dialog_layout.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

/// A program started without a file, its dialogs configured to start in the
/// temporary folder, which holds a few files and folders.
struct LoaderTest : AppFixture {
    // The configuration must be written before the start, since that is when the dialog opens on
    // the folder it names. The file lies in the same folder, so it also appears in the file list.
    void startInFolder() {
        writeFile(tmp.file("vantrope.cfg"), "#TRUE#,4,\"" + tmp.dir() + "\"\r\n");
        start();
    }
    Loader& loader() { return app->loader; }
    // Drops the last character of the temporary folder's path, its separator, to match what the
    // lists report.
    std::string folder() const { return tmp.dir().substr(0, tmp.dir().size() - 1); }
};

// The hidden file must be missing from the list, while the folder appears only among the
// subfolders. The size label reads "0" because nothing has been clicked yet.
TEST_F(LoaderTest, StartWithoutAFileShowsTheDialogOnTheConfiguredFolder) {
    writeFile(tmp.file("b.bin"), "bb");
    writeFile(tmp.file("A.bin"), "a");
    writeFile(tmp.file(".hidden"), "h");
    fs::create_directory(tmp.file("sub"));
    startInFolder();
    EXPECT_TRUE(loader().visible());
    EXPECT_EQ(loader().caption(), "Open File");
    EXPECT_EQ(loader().Dlist.path(), folder());
    EXPECT_EQ(loader().Flist.path(), folder());
    EXPECT_EQ(loader().Flist.files(), (std::vector<std::string>{"A.bin", "b.bin", "vantrope.cfg"}));
    EXPECT_EQ(loader().Dlist.subfolders(), std::vector<std::string>{"sub"});
    EXPECT_EQ(loader().Drive1.drive(), "/");
    EXPECT_EQ(st().CurrentDir, tmp.dir());
    EXPECT_EQ(loader().Labsize.caption(), "0");
}

TEST_F(LoaderTest, FolderChangesKeepOneTrailingSeparator) {
    fs::create_directory(tmp.file("sub"));
    writeFile(tmp.file("sub/inner.bin"), "x");
    startInFolder();
    // The rows run from the root at 0 through the current folder to its subfolders. The current
    // row's index is noted before going down, as it still leads back to this folder afterwards.
    const auto rows = loader().Dlist.rows();
    const int current = loader().Dlist.currentRow();
    ASSERT_EQ(rows.back().label, "sub");
    loader().Dlist.open(static_cast<int>(rows.size()) - 1);  // a double click on "sub"
    EXPECT_EQ(st().CurrentDir, tmp.file("sub") + "/");
    EXPECT_EQ(loader().Flist.files(), std::vector<std::string>{"inner.bin"});
    loader().Dlist.open(current);  // back up to the parent
    EXPECT_EQ(st().CurrentDir, tmp.dir());
    // Adding a separator without looking would give "//" here.
    loader().Dlist.open(0);  // the root already ends with its separator
    EXPECT_EQ(loader().Dlist.path(), "/");
    EXPECT_EQ(st().CurrentDir, "/");
}

// A single click only fills in the name and size and leaves the open file alone; the double click
// is what loads. The size shown is 1536 / 1024 = 1.5 KB.
TEST_F(LoaderTest, ClickShowsNameAndSizeAndDoubleClickOpens) {
    writeFile(tmp.file("k.bin"), patternBytes(1536));
    startInFolder();
    Loader& l = loader();
    l.Flist.clickItem(l.Flist.indexOf("k.bin"));
    EXPECT_EQ(l.Ftext.text(), "k.bin");
    EXPECT_EQ(l.Labsize.caption(), "1.5 KB");
    EXPECT_EQ(st().FileName, "");

    l.Flist.dblClickItem(l.Flist.indexOf("k.bin"));
    EXPECT_FALSE(l.visible());
    EXPECT_EQ(st().FileName, tmp.file("k.bin"));
    EXPECT_EQ(st().FileLength, 1536);
    EXPECT_EQ(f().tabe.textMatrix(0, 1), "00");
    // A search for the prefix that may only match at position 0 is a starts-with test, so text
    // after the size does not matter.
    EXPECT_EQ(f().caption().rfind("Vantrope | Filename: k.bin (1.5 KB)", 0), 0u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LoaderTest, EnterLoadsAndEscapeOrClosingCancels) {
    writeFile(tmp.file("typed.bin"), patternBytes(40));
    startInFolder();
    Loader& l = loader();
    forms::pressKey(l, l.Flist, forms::vbKeyEscape);
    EXPECT_FALSE(l.visible());
    EXPECT_TRUE(f().visible());

    // Closing the dialog's window is a Cancel too; the program goes on.
    f().opn.choose();
    l.close();
    EXPECT_FALSE(l.visible());
    EXPECT_FALSE(app->ended());

    f().opn.choose();
    EXPECT_TRUE(l.visible());
    forms::typeText(l, l.Ftext, "typed.bin");
    forms::pressKey(l, l.Ftext, forms::vbKeyReturn);
    EXPECT_FALSE(l.visible());
    EXPECT_EQ(st().FileName, tmp.file("typed.bin"));
    // The end mark is the offset of the last byte, so 40 bytes give 39.
    EXPECT_EQ(st().MarkEnd, 39);
}

TEST_F(LoaderTest, EmptyFileIsReportedAndTheDialogShownAgain) {
    writeFile(tmp.file("empty.bin"), "");
    startInFolder();
    Loader& l = loader();
    l.Flist.dblClickItem(l.Flist.indexOf("empty.bin"));
    // This check has to be fatal, because the lines below index the first message.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "FIle has dimension 0");
    EXPECT_EQ(ui.messages[0].style, forms::vbOKOnly | forms::vbCritical);
    EXPECT_EQ(ui.messages[0].title, "Error !");
    EXPECT_TRUE(l.visible());
    EXPECT_EQ(st().FileLength, 0);
}

TEST_F(LoaderTest, AnEmptyFileIsShownAsTheOpenFile) {
    writeFile(tmp.file("empty.bin"), "");
    startInFolder();
    Loader& l = loader();
    // A file with content is opened first, so that a caption or grid left over from it would show
    // up below. The configuration file serves because it is never empty.
    l.Flist.dblClickItem(l.Flist.indexOf("vantrope.cfg"));
    ASSERT_GT(st().FileLength, 0);
    f().opn.choose();
    l.Flist.dblClickItem(l.Flist.indexOf("empty.bin"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "FIle has dimension 0");
    l.Cancel.fireClick();
    // The window tells of the empty file, not of the one opened before it.
    EXPECT_TRUE(f().caption().starts_with("Vantrope | Filename: empty.bin (0 Bytes)"));
    EXPECT_EQ(f().tabe.textMatrix(0, 1), "");
    EXPECT_EQ(f().Mdsize.text(), "0");
}

// The same name exists in two folders with different lengths, 100 and 200 bytes, so the length
// alone tells which one was opened. The two fatal checks make sure CurrentDir and the dialog's
// list really disagree before the load.
TEST_F(LoaderTest, LoadOpensTheNameInTheFolderTheDialogShows) {
    fs::create_directory(tmp.file("other"));
    writeFile(tmp.file("same.bin"), patternBytes(100));
    writeFile(tmp.file("other/same.bin"), patternBytes(200));
    const std::string dropped = writeFile(tmp.file("other/dropped.bin"), patternBytes(300));
    startInFolder();
    Loader& l = loader();
    ASSERT_TRUE(l.visible());
    // A drop on the main window moves CurrentDir; the dialog still lists its folder.
    f().dropFiles({dropped});
    ASSERT_EQ(st().CurrentDir, tmp.file("other") + "/");
    ASSERT_EQ(l.Flist.path(), folder());
    l.Ftext.setText("same.bin");
    l.Fload.fireClick();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(st().FileName, tmp.file("same.bin"));
    EXPECT_EQ(st().FileLength, 100);
    EXPECT_EQ(st().CurrentDir, tmp.dir());
}

TEST_F(LoaderTest, BadNamesAreReportedAndTheOpenFileStays) {
    fs::create_directory(tmp.file("folder"));
    startWith(700, "open.bin");
    f().opn.choose();
    Loader& l = loader();
    ASSERT_TRUE(l.visible());

    // No name, a missing file and a folder take the same path: one message, the dialog still up
    // and the earlier file still open with its length and grid intact.
    const char* names[] = {"", "no-such-file.bin", "folder"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Cleared on each pass so that the count of one belongs to this name alone.
        ui.messages.clear();
        l.Ftext.setText(name);
        l.Fload.fireClick();
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(l.visible());
        EXPECT_EQ(st().FileName, tmp.file("open.bin"));
        EXPECT_EQ(st().FileLength, 700);
        EXPECT_TRUE(st().DataFile.IsOpen());
        EXPECT_EQ(f().tabe.textMatrix(0, 1), "00");
    }
    // Trying to open a missing name must not create it.
    EXPECT_FALSE(fs::exists(tmp.file("no-such-file.bin")));

    // While a long operation runs nothing is opened either.
    writeFile(tmp.file("later.bin"), "abc");
    ui.messages.clear();
    {
        // The operation lasts as long as this object, so the inner braces end it right after the
        // refused load.
        App::LongOperation busy(*app);
        l.Ftext.setText("later.bin");
        l.Fload.fireClick();
    }
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(st().FileName, tmp.file("open.bin"));
}

TEST_F(LoaderTest, DriveNotPresentKeepsTheFolderAndTheNextDriveWorks) {
    fs::create_directory(tmp.file("vol"));
    writeFile(tmp.file("vol/on-vol.bin"), "v");
    // The last volume is never created, which makes it the drive that is not present.
    ui.volumes = {"/", tmp.file("vol"), tmp.file("no-medium")};
    startInFolder();
    Loader& l = loader();
    EXPECT_EQ(l.Drive1.items(), ui.volumes);

    l.Drive1.setDrive(tmp.file("no-medium"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "Drive is not present");
    EXPECT_EQ(ui.messages[0].style, forms::vbOKOnly | forms::vbExclamation);
    EXPECT_EQ(ui.messages[0].title, "System Message");
    // The failed choice is undone: drive, folder and CurrentDir are back where they were, so the
    // next choice starts from a consistent state.
    EXPECT_EQ(l.Drive1.drive(), "/");
    EXPECT_EQ(l.Dlist.path(), folder());
    EXPECT_EQ(st().CurrentDir, tmp.dir());

    l.Drive1.setDrive(tmp.file("vol"));
    // Still one message, the earlier one: a working drive adds none.
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(l.Dlist.path(), tmp.file("vol"));
    EXPECT_EQ(l.Flist.files(), std::vector<std::string>{"on-vol.bin"});
    EXPECT_EQ(st().CurrentDir, tmp.file("vol") + "/");
}

TEST_F(LoaderTest, OpenLaterStartsInTheFolderOfTheLastFile) {
    fs::create_directory(tmp.file("other"));
    fs::create_directory(tmp.file("gone"));
    std::string dropped = writeFile(tmp.file("other/dropped.bin"), patternBytes(600));
    writeFile(tmp.file("first.bin"), patternBytes(100));
    startInFolder();
    Loader& l = loader();
    l.Flist.dblClickItem(l.Flist.indexOf("first.bin"));
    ASSERT_EQ(st().FileName, tmp.file("first.bin"));

    f().dropFiles({dropped});
    f().opn.choose();
    EXPECT_TRUE(l.visible());
    EXPECT_EQ(l.Dlist.path(), tmp.file("other"));
    EXPECT_EQ(l.Flist.files(), std::vector<std::string>{"dropped.bin"});

    // A folder removed meanwhile: the dialog starts in its nearest existing parent.
    l.Hide();
    // CurrentDir now names a folder that is about to vanish, and opening the dialog must correct
    // it as well as the list. The removal works because the folder is empty.
    st().CurrentDir = tmp.file("gone") + "/";
    fs::remove(tmp.file("gone"));
    f().opn.choose();
    EXPECT_EQ(l.Dlist.path(), folder());
    EXPECT_EQ(st().CurrentDir, tmp.dir());
}

// The new name sorts before the selected one, so its arrival can shift the selected row. Checking
// the name and not the index shows that the selection follows the file when the list is read
// again.
TEST_F(LoaderTest, ActivateListsFilesCreatedMeanwhile) {
    writeFile(tmp.file("a.bin"), "a");
    startInFolder();
    Loader& l = loader();
    l.Flist.setListIndex(l.Flist.indexOf("a.bin"));
    writeFile(tmp.file("0-new.bin"), "n");
    l.Hide();
    l.Show();
    EXPECT_NE(l.Flist.indexOf("0-new.bin"), -1);
    EXPECT_EQ(l.Flist.fileName(), "a.bin");
}

TEST_F(LoaderTest, LayoutAtTheMinimumAndAtALargeSize) {
    startInFolder();
    Loader& l = loader();
    // The resize handler is passed in because the shared check moves the window itself and then
    // needs the layout to run each time. Fload is the topmost of the buttons, as that check
    // requires.
    expectListLayout(l, l.Fload, [&] { l.Form_Resize(); });
}

}  // namespace
}  // namespace vt::test

// Undo and Redo of the changes that reached the disk, and of edit mode's typing,
// through the Edit menu and its keys of a headless App on real files.

#include <sys/stat.h>

#include "core/files/outside_writer.h"
#include "core/history/undo_support.h"
#include "core/own_process.h"

namespace vt::test {
namespace {

using forms::vbCancel;
using forms::vbCtrlMask;
using forms::vbOK;
using forms::vbShiftMask;

// Each kind of change: undo puts the file back byte for byte and the Show Window and
// marks where they were; redo makes the change again and puts them where it left them;
// the Buffer stays as the change left it; the captions say what would happen.
TEST_F(UndoFixture, EveryChangeGoesBackAndComesAgain) {
    const std::string original = patternBytes(10000);
    const std::string sixteen = patternBytes(40).substr(24);
    struct Case {
        const char* caption;  // after "Undo " / "Redo "
        std::int64_t markStart, markEnd;
        std::function<void(UndoFixture&)> change;
    };
    const Case cases[] = {
        {"Cut of 1.000 bytes at 5.000", 5000, 5999,
         [](UndoFixture& t) { t.f().Cut.fireClick(); }},
        {"Insert of 16 bytes at 0", 0, 20, [](UndoFixture& t) { t.f().Paste.fireClick(); }},
        {"Insert of 16 bytes at 301", 300, 400,
         [](UndoFixture& t) { t.f().menupasteAMS.choose(); }},
        {"Insert of 16 bytes at 10.000", 7, 9, [](UndoFixture& t) { t.f().menuappend.choose(); }},
        {"Save of 3 bytes at 4.200", 7, 9,
         [](UndoFixture& t) {
             t.editAt(4200);
             t.type("41424");  // a half-typed digit stays the cell's text: 4 is 04
             t.save();
         }},
        {"Cut of 1 byte at 0", 0, 0, [](UndoFixture& t) { t.f().menucut.choose(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        open(original);
        st().BufferData = sixteen;
        placeAt(4096, c.markStart, c.markEnd);
        EXPECT_EQ(undoCaption(), "Undo");
        EXPECT_FALSE(f().menuundo.enabled());
        const Place before = place();
        c.change(*this);
        const std::string changed = onDisk();
        ASSERT_NE(changed, original);
        const std::string buffer = st().BufferData;
        const Place after = place();
        EXPECT_EQ(undoCaption(), std::string("Undo ") + c.caption);
        EXPECT_EQ(redoCaption(), "Redo");
        EXPECT_FALSE(f().menuredo.enabled());

        ui.messages.clear();
        undo();
        EXPECT_TRUE(onDisk() == original);
        EXPECT_EQ(place(), before);
        EXPECT_EQ(st().BufferData, buffer);
        EXPECT_EQ(redoCaption(), std::string("Redo ") + c.caption);
        EXPECT_EQ(undoCaption(), "Undo");
        EXPECT_FALSE(f().menuundo.enabled());
        EXPECT_TRUE(ui.messages.empty()) << prompts()[0];

        redo();
        EXPECT_TRUE(onDisk() == changed);
        EXPECT_EQ(place(), after);
        EXPECT_EQ(st().BufferData, buffer);
        EXPECT_EQ(undoCaption(), std::string("Undo ") + c.caption);
        // Undo after redo: an Insert undone again needs no second copy of its bytes.
        undo();
        EXPECT_TRUE(onDisk() == original);
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
        EXPECT_FALSE(app->busy());
    }
}

// Bytes too large for memory go to a file of the user's own in the cache folder,
// which goes with its entry and at exit; a killed run's leftovers go at the next start.
TEST_F(UndoFixture, LargeBytesAreKeptInPrivateCacheFiles) {
    const std::int64_t n = 3 * transfer::kTransferBlock;
    open(n);
    mark(100, 100 + 2 * transfer::kTransferBlock);
    f().Cut.fireClick();
    const std::vector<std::string> files = cacheFiles();
    ASSERT_EQ(files.size(), 1u);
    struct stat info {};
    ASSERT_EQ(stat(cacheHome.folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    ASSERT_EQ(stat(files[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_size, 2 * transfer::kTransferBlock + 1);
    undo();
    EXPECT_TRUE(onDisk() == bytes);
    redo();
    undo();
    EXPECT_TRUE(onDisk() == bytes);

    // An Insert undone keeps its bytes for the redo the same way.
    st().BufferData = patternBytes(2 * transfer::kTransferBlock);
    mark(5, 5);
    f().Paste.fireClick();
    EXPECT_TRUE(cacheFiles().empty());  // the Cut's redo went with the new change
    undo();
    EXPECT_EQ(cacheFiles().size(), 1u);
    redo();
    EXPECT_TRUE(onDisk() == bytes.substr(0, 5) + st().BufferData + bytes.substr(5));

    // Another file opened: the history and its files go.
    const std::string other = writeFile(tmp.file("other.bin"), "other");
    ASSERT_TRUE(f().TryOpenFile(other));
    EXPECT_TRUE(cacheFiles().empty());
    EXPECT_FALSE(f().menuundo.enabled());

    ASSERT_TRUE(f().TryOpenFile(path));
    mark(0, 2 * transfer::kTransferBlock);
    f().Cut.fireClick();
    ASSERT_EQ(cacheFiles().size(), 1u);
    f().MenuExit.choose();
    EXPECT_TRUE(cacheFiles().empty());

    // Leftovers: a file no process holds goes at start-up; one a live history holds stays.
    App held(ui);
    held.start(path);
    held.st.MarkStart = 0;
    held.st.MarkEnd = 2 * transfer::kTransferBlock;
    held.f.Cut.fireClick();
    ASSERT_EQ(cacheFiles().size(), 1u);
    const std::string kept = cacheFiles()[0];
    const std::string leftover = writeFile(cacheHome.folder() + "/undo-leftover", "x");
    const std::string foreign = writeFile(cacheHome.folder() + "/notes", "x");
    start(path);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

// Cancel and failures during an undo: the file and the history as they were.
TEST_F(UndoFixture, ACancelledUndoLeavesFileAndHistory) {
    open(3 * transfer::kTransferBlock);
    mark(2 * transfer::kTransferBlock, 2 * transfer::kTransferBlock + 9);
    f().Cut.fireClick();
    const std::string cut = onDisk();
    cancelDuring("Copying the bytes before");
    ui.messages.clear();
    undo();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Undo aborted"});
    EXPECT_TRUE(onDisk() == cut);
    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
    EXPECT_EQ(undoCaption(), "Undo Cut of 10 bytes at 2.097.152");
    watchSteps();
    undo();
    EXPECT_TRUE(onDisk() == bytes);
    // The progress window told the undo's steps.
    const std::pair<std::string, std::string> first{"Undo Cut, Step  1 of  3",
                                                    "Copying the bytes before 2.097.152"};
    EXPECT_NE(std::find(steps.begin(), steps.end(), first), steps.end());
}

// The history belongs to the open file as the history left it: a file changed on disk
// is refused and the history cleared; opening another file (also by Save As) clears it.
TEST_F(UndoFixture, RefusalsAndClearing) {
    open(5000);
    mark(10, 19);
    f().Cut.fireClick();
    // Changed by another program: nothing written, history gone, the file shown as it is.
    const std::string outside = patternBytes(7000);
    writeFile(path, outside);
    ui.messages.clear();
    f().Undo();
    EXPECT_TRUE(onDisk() == outside);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(prompts()[0].find("changed on disk"), std::string::npos) << prompts()[0];
    EXPECT_NE(prompts()[0].find("undo history of the file was cleared"), std::string::npos);
    EXPECT_FALSE(f().menuundo.enabled());
    EXPECT_EQ(st().FileLength, 7000);

    // Save As: the editor goes on with the new file, without the old file's history.
    mark(0, 9);
    f().Cut.fireClick();
    ASSERT_TRUE(f().menuundo.enabled());
    f().sav.choose();
    app->saver.Ftext.setText("copy.bin");
    app->saver.Fsave.fireClick();
    ASSERT_EQ(st().FileName, tmp.file("copy.bin"));
    EXPECT_FALSE(f().menuundo.enabled());
    ui.messages.clear();
    f().Undo();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(readFile(tmp.file("copy.bin")) == outside.substr(10));

    // Reopening the first file does not bring its history back.
    ASSERT_TRUE(f().TryOpenFile(path));
    EXPECT_FALSE(f().menuundo.enabled());
}

// A program that writes in place and puts the modification time back (rsync -t
// --inplace, cp -p, touch -r) leaves size and time as they were: its bytes are kept
// all the same, and the refusal says the file's status changed.
TEST_F(UndoFixture, AWriteThatKeptTheTimeIsNotUndoneOver) {
    for (const bool byUndo : {true, false}) {
        SCOPED_TRACE(byUndo ? "Undo" : "Cut");
        open(5000);
        mark(10, 19);
        f().Cut.fireClick();
        ASSERT_TRUE(f().menuundo.enabled());
        testing::WriteKeepingTime(path, 0, "OUTSIDE");
        const std::string outside = onDisk();
        ASSERT_EQ(outside.rfind("OUTSIDE", 0), 0u);
        ui.messages.clear();
        if (byUndo) {
            f().Undo();
        } else {
            mark(100, 199);
            f().Cut.fireClick();
        }
        EXPECT_TRUE(onDisk() == outside);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(prompts()[0].rfind("The file's status changed since it was opened: its "
                                     "permissions, its links, or a write that kept its time",
                                     0),
                  0u)
            << prompts()[0];
    }
}

// An undo asked for while another operation runs is refused, and changes nothing.
TEST_F(UndoFixture, UndoDuringARunningOperationIsRefused) {
    open(3 * transfer::kTransferBlock);
    mark(0, 9);
    f().Cut.fireClick();
    const std::string cut = onDisk();
    bool tried = false;
    watchSteps([&] {
        if (!tried && pf().visible() && pf().Bar.value() > 0) {
            tried = true;
            f().dispatchShortcut(&f().Dstart, {'Z', vbCtrlMask});
        }
    });
    mark(0, 2 * transfer::kTransferBlock);
    ui.messages.clear();
    f().cop.fireClick();
    ASSERT_TRUE(tried);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("Another operation is running", 0), 0u);
    EXPECT_TRUE(onDisk() == cut);
    EXPECT_TRUE(f().menuundo.enabled());
}

// A cache folder the user may not write: asked before the Cut whether to go on
// without undo; Cancel changes nothing, OK cuts and leaves nothing to undo.
TEST_F(UndoFixture, NoRoomForTheCutBytesAsksFirst) {
    const std::string folder = tmp.dir() + "locked";
    std::filesystem::create_directory(folder);
    open(3 * transfer::kTransferBlock);
    RunAsUser(tmp.dir(), [&] {
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
        chmod(folder.c_str(), 0500);
        App locked(ui);
        locked.start(path);
        // A small change first, which the question's OK drops with the history.
        locked.st.MarkStart = 0;
        locked.st.MarkEnd = 0;
        locked.f.Cut.fireClick();
        const std::string now = readFile(path);
        locked.st.MarkStart = 0;
        locked.st.MarkEnd = 2 * transfer::kTransferBlock;
        for (int answer : {vbCancel, vbOK}) {
            ui.messages.clear();
            ui.answers = {answer};
            locked.f.Cut.fireClick();
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].prompt.rfind("The cut bytes of " + path + " cannot be kept for Undo", 0), 0u)
                << ui.messages[0].prompt;
            EXPECT_NE(ui.messages[0].prompt.find(folder), std::string::npos);
            if (answer == vbCancel) {
                EXPECT_TRUE(readFile(path) == now);
                EXPECT_TRUE(locked.f.menuundo.enabled());
            } else {
                EXPECT_TRUE(readFile(path) == now.substr(2 * transfer::kTransferBlock + 1));
                EXPECT_FALSE(locked.f.menuundo.enabled());
            }
        }
    });
}

// The cut bytes go to the cache while its folder keeps its margin free after them:
// free space of the size and the margin is enough, one byte less asks first.
TEST_F(UndoFixture, TheCacheKeepsItsMarginOfFreeSpace) {
    constexpr std::int64_t kMargin = 64 << 20;
    const std::int64_t size = 2 * transfer::kTransferBlock + 1;
    for (const std::int64_t free : {size + kMargin, size + kMargin - 1}) {
        SCOPED_TRACE(free);
        open(3 * transfer::kTransferBlock);
        mark(0, size - 1);
        ui.messages.clear();
        ui.answers = {vbCancel};
        files::faults::LimitFreeSpace(free);
        f().Cut.fireClick();
        files::faults::LimitFreeSpace(-1);
        if (free == size + kMargin) {
            EXPECT_TRUE(ui.messages.empty()) << prompts()[0];
            EXPECT_EQ(cacheFiles().size(), 1u);
            EXPECT_TRUE(onDisk() == cutModel(bytes, 0, size - 1));
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(prompts()[0].find("cannot be kept for Undo"), std::string::npos)
                << prompts()[0];
            EXPECT_TRUE(onDisk() == bytes);
        }
    }
}

// A cache folder that is a link or a plain file: the question says which, not that
// permission was denied; nothing is written through the link.
TEST_F(UndoFixture, ACacheFolderThatIsNoFolderIsNamedForWhatItIs) {
    std::filesystem::create_directories(cacheHome.home());
    const std::string elsewhere = tmp.dir() + "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const struct {
        std::function<void()> plant;
        const char* said;
    } cases[] = {
        {[&] { std::filesystem::create_directory_symlink(elsewhere, cacheHome.folder()); },
         ": it is a symbolic link, not a folder"},
        {[&] { writeFile(cacheHome.folder(), "notes"); }, ": it is a file, not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::filesystem::remove(cacheHome.folder());
        c.plant();
        open(3 * transfer::kTransferBlock);
        mark(0, 2 * transfer::kTransferBlock);
        ui.messages.clear();
        ui.answers = {forms::vbCancel};
        f().Cut.fireClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& asked = ui.messages[0].prompt;
        EXPECT_NE(asked.find(cacheHome.folder() + c.said), std::string::npos) << asked;
        EXPECT_EQ(asked.find("permission denied"), std::string::npos) << asked;
        EXPECT_TRUE(onDisk() == bytes);
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    }
    std::filesystem::remove(cacheHome.folder());
}

// Edit mode: undo steps back one typed key at a time, with the cell, its character
// cell and the cursor; redo steps forward; typing after an undo drops the redo steps.
TEST_F(UndoFixture, EditModeTypingGoesBackKeyByKey) {
    open(1000);
    editAt(100);  // row 6, column 5
    auto& g = f().tabe;
    const std::string number = g.textMatrix(6, 5), character = g.textMatrix(6, 21);
    EXPECT_EQ(undoCaption(), "Undo");
    EXPECT_FALSE(f().menuundo.enabled());
    type("4");
    EXPECT_EQ(g.textMatrix(6, 5), "4");
    EXPECT_EQ(undoCaption(), "Undo typing");
    type("1");
    EXPECT_EQ(g.textMatrix(6, 21), "A");
    EXPECT_EQ(std::make_pair(g.row(), g.col()), std::make_pair(6, 6));

    undo();  // the 1
    EXPECT_EQ(g.textMatrix(6, 5), "4");
    EXPECT_EQ(g.textMatrix(6, 21), character);
    EXPECT_EQ(std::make_pair(g.row(), g.col()), std::make_pair(6, 5));
    EXPECT_EQ(f().KCount, 1);
    EXPECT_EQ(redoCaption(), "Redo typing");
    EXPECT_TRUE(f().dispatchShortcut(&g, {'Z', vbCtrlMask}));  // the 4, by the key
    EXPECT_EQ(g.textMatrix(6, 5), number);
    EXPECT_EQ(g.cellBack(6, 5), forms::kGreen);
    EXPECT_EQ(f().KCount, 0);
    EXPECT_FALSE(f().menuundo.enabled());

    f().dispatchShortcut(&g, {'Y', vbCtrlMask});
    f().dispatchShortcut(&g, {'Z', vbCtrlMask | vbShiftMask});
    EXPECT_EQ(g.textMatrix(6, 5), "41");
    EXPECT_EQ(g.textMatrix(6, 21), "A");
    EXPECT_EQ(std::make_pair(g.row(), g.col()), std::make_pair(6, 6));
    EXPECT_FALSE(f().menuredo.enabled());

    undo();
    type("F");  // 4F, and the redo of the 1 is gone
    EXPECT_FALSE(f().menuredo.enabled());
    EXPECT_EQ(g.textMatrix(6, 5), "4F");
    save();
    EXPECT_EQ(static_cast<unsigned char>(onDisk()[100]), 0x4F);
    EXPECT_EQ(undoCaption(), "Undo Save of 1 byte at 100");
    // A new edit mode starts with nothing typed to undo.
    editAt(100);
    EXPECT_EQ(undoCaption(), "Undo");
    f().Cancel.fireClick();
    undo();
    EXPECT_TRUE(onDisk() == bytes);
}

// The keys work from any control, but a box holding typed input keeps them.
TEST_F(UndoFixture, KeysFromAnyControlButABoxWithTypedInput) {
    open(1000);
    mark(0, 9);
    f().Cut.fireClick();
    const std::string cut = onDisk();
    forms::typeText(f(), f().Dstart, "12");  // typed, not applied
    ASSERT_TRUE(st().InputPending);
    EXPECT_FALSE(f().dispatchShortcut(&f().Dstart, {'Z', vbCtrlMask}));
    EXPECT_TRUE(onDisk() == cut);
    forms::pressKey(f(), f().Dstart, forms::vbKeyReturn);
    ASSERT_FALSE(st().InputPending);
    for (forms::Control* from : {static_cast<forms::Control*>(&f().Dstart),
                                 static_cast<forms::Control*>(&f().Cut)}) {
        EXPECT_TRUE(f().dispatchShortcut(from, {'Z', vbCtrlMask}));
        EXPECT_TRUE(onDisk() == bytes);
        f().dispatchShortcut(from, {'Y', vbCtrlMask});
        EXPECT_TRUE(onDisk() == cut);
    }
}

}  // namespace
}  // namespace vt::test

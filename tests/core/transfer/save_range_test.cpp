// Save As and Save Chunk, driven through the menu and the Save dialog as a user
// would, on real files: the target holds exactly the range or is as it was, and
// nothing else appears beside it, whatever the answer, a cancel or a failure.

#include "transfer/save_range.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/own_process.h"
#include "core/test_support.h"
#include "files/fault_injection.h"
#include "transfer/byte_range.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using transfer::kTransferBlock;

// Drives a save in two steps: command() opens the dialog from the menu, then confirm() gives the
// name and runs the save before it returns. Whatever must happen during the copy is therefore
// hooked into ui.onDoEvents beforehand, and the tests judge the outcome by the folder's names, the
// files' content, the messages shown and the editor's state.
struct SaveTest : AppFixture {
    // The fault settings are reached through free functions and outlive the fixture, so they are
    // cleared here too: a failed ASSERT leaves a test early and would otherwise pass its fault or
    // space limit on to the next one.
    ~SaveTest() override {
        files::faults::Disarm();
        files::faults::LimitFreeSpace(-1);
    }
    Saver& saver() { return app->saver; }
    Progform& pf() { return app->progform; }
    std::string data() const { return tmp.file("data.bin"); }

    /// The names in the temporary folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(tmp.dir()))
            all.push_back(e.path().filename().string());
        // A directory iterator gives entries in no specified order, so only sorted lists can be
        // compared with each other.
        std::sort(all.begin(), all.end());
        return all;
    }
    /// Shows the dialog for Save As, or for Save Chunk over ms to me.
    void command(bool saveAs, std::int64_t ms = 0, std::int64_t me = 0) {
        // Save As takes the whole file and ignores ms and me; for a Chunk the marks must be set
        // before the menu item is chosen, as the dialog's caption already shows them.
        if (saveAs) {
            f().sav.choose();
        } else {
            st().MarkStart = ms;
            st().MarkEnd = me;
            f().sachnk.choose();
        }
    }
    /// Confirms name with the Save button, or by a double click on it in the list.
    void confirm(const std::string& name, bool dblClick = false) {
        if (dblClick) {
            // The list is read again first, so that a file written after the dialog was shown has
            // an index to click on.
            saver().Flist.refresh();
            saver().Flist.dblClickItem(saver().Flist.indexOf(name));
        } else {
            saver().Ftext.setText(name);
            saver().Fsave.fireClick();
        }
    }
};

TEST_F(SaveTest, TheCasesOfSaveAsAndSaveChunk) {
    // One save from menu to result. A null question means that no message may appear, a null lab
    // that the progress window may not appear. A case answered Cancel must give existing content,
    // because that is what the target is compared with afterwards.
    struct Case {
        const char* what;
        std::int64_t length;  // of the open file
        bool saveAs;
        std::int64_t ms, me;  // the Chunk, for Save Chunk
        const char* caption;  // of the dialog
        const char* name;
        const char* existing;  // an existing target's content, or null
        bool dblClick;
        int answer;  // to the overwrite question
        const char* question;
        const char* lab;  // of the progress window
    };
    // The two ways to confirm ask in different words, so the expected question depends on dblClick
    // as well as on the target existing.
    const Case cases[] = {
        {"Save As of a 10-byte file", 10, true, 0, 0, "Save File as..", "copy.bin", nullptr, false,
         forms::vbOK, nullptr, "Saving from  0 to  9"},
        {"Save Chunk 16 to 31", 2000, false, 16, 31, "Save Chunk from  16 to  31", "chunk.bin",
         nullptr, false, forms::vbOK, nullptr, "Saving from  16 to  31"},
        {"overwrite answered Cancel", 2000, false, 16, 31, "Save Chunk from  16 to  31", "old.bin",
         "old content", false, forms::vbCancel,
         "File  'old.bin'  exist, do you want to overwrite ?", nullptr},
        {"overwrite answered OK: replaced, not appended to", 2000, false, 16, 31,
         "Save Chunk from  16 to  31", "old.bin", "a much longer old content than the chunk", false,
         forms::vbOK, "File  'old.bin'  exist, do you want to overwrite ?",
         "Saving from  16 to  31"},
        {"double click, answered Cancel", 2000, true, 0, 0, "Save File as..", "old.bin", "old",
         true, forms::vbCancel, "File old.bin exist, do you want to overwrite", nullptr},
        {"Save As over an existing file by a double click", 2000, true, 0, 0, "Save File as..",
         "old.bin", "old", true, forms::vbOK, "File old.bin exist, do you want to overwrite",
         "Saving from  0 to  1999"},
        {"a name without an extension", 2000, false, 1990, 1999, "Save Chunk from  1990 to  1999",
         "plain", nullptr, false, forms::vbOK, nullptr, "Saving from  1990 to  1999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.onDoEvents = nullptr;  // the last case's hook holds that case's locals
        // The app of the last case goes before its files are removed, and startWith then sets up
        // the new file of this case's length.
        app.reset();
        ui.messages.clear();
        for (const std::string& n : names()) fs::remove(tmp.file(n));
        startWith(c.length);
        const std::string target = tmp.file(c.name);
        if (c.existing) writeFile(target, c.existing);
        // A start other than 0 lets the checks below tell a view that was kept from one that Save
        // As put back to 0. It is read back after the refresh, since the 10-byte file has no
        // offset 1024.
        st().ShowStart = 1024;
        f().RefreshShowWindow();
        const std::int64_t show = st().ShowStart;
        // Kept only to compare addresses after the save: a Chunk or a cancelled save must leave
        // the same stream object in place, not an equal new one.
        files::ByteStream* search = st().ReadStream.get();
        std::vector<std::string> labs;
        // Only yields with the progress window up are recorded, so an empty list afterwards means
        // that it was not up at any yield.
        ui.onDoEvents = [&](int) {
            if (pf().visible()) labs.push_back(pf().caption() + " | " + pf().Lab.caption());
        };
        ui.answers = {c.answer};

        command(c.saveAs, c.ms, c.me);
        EXPECT_EQ(saver().caption(), c.caption);
        confirm(c.name, c.dblClick);

        // Cases without a question carry vbOK as well, so this one test covers both a confirmed
        // overwrite and a new name.
        const bool saved = c.answer == forms::vbOK;
        ASSERT_EQ(ui.messages.size(), c.question ? 1u : 0u);
        if (c.question) {
            EXPECT_EQ(ui.messages[0].prompt, c.question);
            EXPECT_EQ(ui.messages[0].style, forms::vbOKCancel);
        }
        const std::string all = patternBytes(c.length);
        // Both ends are inclusive: Chunk 16 to 31 is 31 - 16 + 1 = 16 bytes, and Save As of 10
        // bytes runs from 0 to 9.
        const std::int64_t from = c.saveAs ? 0 : c.ms, to = c.saveAs ? c.length - 1 : c.me;
        EXPECT_EQ(readFile(target), saved ? all.substr(from, to - from + 1) : c.existing);
        if (saved) {
            ASSERT_FALSE(labs.empty());
            EXPECT_EQ(labs.front(), std::string("Saving to file ") + c.name + " | " + c.lab);
        } else {
            EXPECT_TRUE(labs.empty());
        }
        // The folder may hold the open file and the target and nothing more, so a temporary file
        // left by the save would show here.
        std::vector<std::string> expected{"data.bin", c.name};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(readFile(data()), all);
        EXPECT_FALSE(saver().visible());
        EXPECT_FALSE(pf().visible());
        EXPECT_FALSE(pf().Break);
        EXPECT_FALSE(app->busy());
        // Only a completed Save As moves the editor to the new file, with the view at its start
        // and the marks over all of it. A Chunk, or a cancelled Save As, leaves file, view, marks
        // and search stream as they were.
        if (c.saveAs && saved) {
            EXPECT_EQ(st().FileName, target);
            EXPECT_EQ(st().FileLength, c.length);
            EXPECT_EQ(st().ShowStart, 0);
            EXPECT_EQ(st().MarkEnd, c.length - 1);
        } else {
            EXPECT_EQ(st().FileName, data());
            EXPECT_EQ(st().ShowStart, show);
            EXPECT_EQ(st().MarkStart, c.saveAs ? 0 : c.ms);
            EXPECT_EQ(st().MarkEnd, c.saveAs ? c.length - 1 : c.me);
            EXPECT_EQ(st().ReadStream.get(), search);
        }
    }
}

TEST_F(SaveTest, TheStartIsSoughtInOneStepWithTheLabelSayingSo) {
    const std::int64_t length = 3 * kTransferBlock;
    startWith(length);
    // The start lies past the first block, so there is something to seek over, and the end leaves
    // out the last byte. The range is 2 * kTransferBlock - 6 bytes long.
    const std::int64_t ms = kTransferBlock + 5, me = length - 2;
    std::vector<std::string> labs;
    std::vector<float> bars;
    ui.onDoEvents = [&](int) {
        if (!pf().visible()) return;
        labs.push_back(pf().Lab.caption());
        bars.push_back(pf().Bar.value());
    };
    command(false, ms, me);
    confirm("chunk.bin");
    EXPECT_EQ(readFile(tmp.file("chunk.bin")), patternBytes(length).substr(ms, me - ms + 1));

    const std::string lab = "Saving from  " + std::to_string(ms) + " to  " + std::to_string(me);
    const std::string seeking = lab + ", seeking start at  " + std::to_string(ms);
    // One yield as the window shows, one after the seek (however far), then the copy.
    ASSERT_GE(labs.size(), 3u);
    EXPECT_EQ(labs[0], lab);
    EXPECT_EQ(labs[1], seeking);
    EXPECT_EQ(labs[2], lab);
    EXPECT_EQ(labs.back(), lab);
    EXPECT_FLOAT_EQ(bars.back(), 100.0f);
}

TEST_F(SaveTest, CancelOrExitLeavesTheTargetAsItWasAndNoPartialFile) {
    struct Case {
        const char* what;
        bool saveAs;
        bool existing;
        bool exit;
    };
    // Between them the cases cover both commands, a target that exists and one that does not, and
    // both ways to stop.
    const Case cases[] = {
        {"Save As over an existing file", true, true, false},
        {"Save Chunk to a new name", false, false, false},
        {"Exit during Save Chunk over an existing file", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.onDoEvents = nullptr;  // the last case's hook holds that case's locals
        app.reset();
        ui.messages.clear();
        for (const std::string& n : names()) fs::remove(tmp.file(n));
        startWith(3 * kTransferBlock);
        const std::string target = tmp.file("t.bin");
        if (c.existing) writeFile(target, "old");
        // Taken after the old target is written and before the command, so for a new name the list
        // lacks t.bin and a partial copy would be noticed.
        const std::vector<std::string> before = names();
        // The press is handled at the yield after the second block of the copy.
        bool pressed = false;
        ui.onDoEvents = [&](int) {
            // After two of three equal blocks the bar stands at about 66.7, which the bounds
            // enclose without comparing floats for equality. The flag keeps later yields from
            // pressing again.
            if (!pressed && pf().Bar.value() > 66.0f && pf().Bar.value() < 67.0f) {
                pressed = true;
                if (c.exit) {
                    f().MenuExit.choose();
                } else {
                    pf().Cancel.fireClick();
                }
            }
        };
        // The Chunk is given the whole file as its range, so the bar passes the same values as for
        // Save As and one hook serves both.
        command(c.saveAs, 0, 3 * kTransferBlock - 1);
        confirm("t.bin");

        EXPECT_EQ(ui.messages.size(), c.existing ? 1u : 0u);  // the question only
        if (c.existing) {
            EXPECT_EQ(readFile(target), "old");
        }
        std::vector<std::string> after = names();
        std::erase(after, "vantrope.cfg");  // Exit writes the settings
        EXPECT_EQ(after, before);
        EXPECT_EQ(st().FileName, data());
        EXPECT_FALSE(saver().visible());
        EXPECT_FALSE(pf().visible());
        EXPECT_FALSE(app->busy());
        // After Cancel the app goes on, so the flag must be cleared for the next operation and the
        // file still be open at its full length. After Exit neither is asked.
        if (!c.exit) {
            EXPECT_FALSE(pf().Break);
            EXPECT_EQ(st().DataFile.Length(), 3 * kTransferBlock);
        }
        EXPECT_EQ(app->ended(), c.exit);
    }
}

TEST_F(SaveTest, RefusedTargetsAreReportedBeforeAnythingIsWritten) {
    startWith(700);
    fs::create_directory(tmp.file("sub"));
    // The link's text is resolved from the folder that holds the link, so the bare name leads to
    // the open file.
    ASSERT_EQ(symlink("data.bin", tmp.file("link.bin").c_str()), 0);
    // A hard link is a second name with no path leading back to the first, so comparing resolved
    // paths could not tell that it is the open file.
    ASSERT_EQ(link(data().c_str(), tmp.file("hard.bin").c_str()), 0);
    ASSERT_TRUE(f().TryOpenFile(data()));  // a new link is a change of the file's status
    writeFile(tmp.file("other.bin"), "other");
    const std::string all = patternBytes(700);

    struct Case {
        const char* name;
        const char* cause;  // a word the message must hold
        bool dblClick = false;
    };
    const Case cases[] = {
        {"data.bin", "file being edited"},
        {"data.bin", "file being edited", true},
        {"./data.bin", "file being edited"},
        {"sub/../data.bin", "file being edited"},
        {"link.bin", "file being edited"},
        {"hard.bin", "file being edited"},
        {"sub", "folder"},
        {"..", "folder"},
        {"missing/x.bin", "does not exist"},
        {"x/", "name is empty"},
        {nullptr, "too long"},
    };
    const std::string longName(300, 'n');
    const std::vector<std::string> before = names();
    for (const Case& c : cases) {
        // The null entry stands for the 300-character name, which is longer than the 255 bytes
        // that common file systems allow for one name.
        const std::string name = c.name ? c.name : longName;
        SCOPED_TRACE(name);
        ui.messages.clear();
        command(true);
        confirm(name, c.dblClick);
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& prompt = ui.messages[0].prompt;
        EXPECT_NE(prompt.find(c.cause), std::string::npos) << prompt;
        // The first eight characters are enough to show that the message names the target, and
        // keep the check usable for the very long name.
        EXPECT_NE(prompt.find(name.substr(0, 8)), std::string::npos) << prompt;
        EXPECT_TRUE(saver().visible());  // to choose another name
        EXPECT_EQ(readFile(data()), all);
        EXPECT_EQ(names(), before);
        EXPECT_EQ(st().FileName, data());
        EXPECT_FALSE(app->busy());
        // A refused name leaves the dialog open, so it is closed here and the next case starts
        // from the menu again.
        saver().Hide();
    }

    // Too little free space is found before the overwrite question is even asked.
    files::faults::LimitFreeSpace(699);
    ui.messages.clear();
    command(false, 0, 699);
    confirm("other.bin");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find(tmp.file("other.bin")), std::string::npos);
    EXPECT_NE(ui.messages[0].prompt.find("700 bytes"), std::string::npos);
    EXPECT_TRUE(saver().visible());
    EXPECT_EQ(readFile(tmp.file("other.bin")), "other");
    EXPECT_EQ(names(), before);
    files::faults::LimitFreeSpace(-1);

    // While another long operation runs nothing is saved.
    ui.messages.clear();
    {
        // Marks the app busy until the end of this block. The dialog is still open from the
        // refusal above, so Save can be pressed without going through the menu.
        const App::LongOperation busy(*app);
        saver().Ftext.setText("later.bin");
        saver().Fsave.fireClick();
    }
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(names(), before);
}

TEST_F(SaveTest, AReadOnlyFolderIsReportedAndNothingChanges) {
    startWith(100);
    fs::create_directory(tmp.file("ro"));
    writeFile(tmp.file("ro/old.bin"), "old");
    // Permission bits do not hold back root, so the mode set below would mean nothing if the tests
    // ran as root.
    RunAsUser(tmp.dir(), [&] {
        ASSERT_TRUE(f().TryOpenFile(data()));  // as the user, and since its new owner
        // Reading and entering the folder stay allowed, so old.bin can still be found and read,
        // but no entry can be created, renamed or removed in it.
        chmod(tmp.file("ro").c_str(), 0555);
        for (const char* name : {"ro/new.bin", "ro/old.bin"}) {
            SCOPED_TRACE(name);
            ui.messages.clear();
            command(true);
            confirm(name);
            ASSERT_FALSE(ui.messages.empty());
            // The last message is taken because an overwrite question may come before the failure
            // for old.bin, while new.bin has nothing to ask about.
            const std::string& why = ui.messages.back().prompt;
            EXPECT_NE(why.find(tmp.file(name)), std::string::npos) << why;
            EXPECT_NE(why.find("permission denied"), std::string::npos) << why;
            EXPECT_EQ(st().FileName, data());
            saver().Hide();
        }
        EXPECT_FALSE(fs::exists(tmp.file("ro/new.bin")));
        EXPECT_EQ(readFile(tmp.file("ro/old.bin")), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.file("ro")), fs::directory_iterator()),
                  1);
    });
}

TEST_F(SaveTest, AnOpenFileChangedOnDiskIsNotCopied) {
    startWith(3 * kTransferBlock);
    writeFile(tmp.file("t.bin"), "old");
    const std::vector<std::string> before = names();

    // Changed before the save: refused at once, before the overwrite question.
    fs::resize_file(data(), 3 * kTransferBlock + 1);
    command(false, 0, 99);
    confirm("t.bin");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("changed on disk"), std::string::npos);
    EXPECT_EQ(readFile(tmp.file("t.bin")), "old");
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(saver().visible());

    // Changed while the copy runs: the copy is not put in place.
    app.reset();
    // Brings the file back to its first length and content before the app opens it again, so that
    // the second part does not start from a changed file.
    writeFile(data(), patternBytes(3 * kTransferBlock));
    startWith(3 * kTransferBlock);
    ui.messages.clear();
    bool changed = false;
    ui.onDoEvents = [&](int) {
        if (!changed && pf().Bar.value() > 66.0f && pf().Bar.value() < 67.0f) {
            changed = true;
            // Opening for both in and out keeps the content, so only the first byte is
            // overwritten. That byte has been copied already and the length stays the same, so
            // neither a short read nor a new size would give the change away.
            std::ofstream(data(), std::ios::binary | std::ios::in | std::ios::out) << "X";
        }
    };
    command(true);
    confirm("t.bin");
    // The first message is the overwrite question, the second the failure, which must name both
    // the cause and the target.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].prompt.find("changed on disk"), std::string::npos);
    EXPECT_NE(ui.messages[1].prompt.find(tmp.file("t.bin")), std::string::npos);
    EXPECT_EQ(readFile(tmp.file("t.bin")), "old");
    EXPECT_EQ(names(), before);
    EXPECT_EQ(st().FileName, data());
}

TEST_F(SaveTest, ARefusedReplaceKeepsTheTargetAndSaveAsGoesOnWithTheNewName) {
    startWith(100);
    writeFile(tmp.file("t.bin"), "old");
    // Only the first rename fails, when the copy is already complete. The copy is then kept as
    // t.bin.new instead of being thrown away, and Save As opens it there.
    files::faults::Scoped refuse(files::faults::Call::Rename, 1,
                                 files::faults::Cause::AccessDenied);
    command(true);
    confirm("t.bin");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].prompt.find(tmp.file("t.bin.new")), std::string::npos);
    EXPECT_EQ(readFile(tmp.file("t.bin")), "old");
    EXPECT_EQ(readFile(tmp.file("t.bin.new")), patternBytes(100));
    EXPECT_EQ(st().FileName, tmp.file("t.bin.new"));
}

// Each call of each kind fails in turn, over the whole command: the target is either
// as it was or complete, nothing else is left beside it, a failure is told once with
// the target's name, and the editor stays on its file unless Save As completed.
TEST_F(SaveTest, AnyFailingCallLeavesTheOldOrTheCompleteTarget) {
    using files::faults::Call;
    // Two full blocks and 7 bytes make the copy take several reads and writes, so a fault can also
    // strike in the middle or at the short last block.
    const std::int64_t length = 2 * kTransferBlock + 7;
    const std::string all = patternBytes(length);
    for (bool saveAs : {true, false}) {
        for (Call kind : {Call::Open, Call::Create, Call::Read, Call::Write, Call::Flush,
                          Call::Rename, Call::Delete}) {
            for (auto cause : {files::faults::Cause::NoSpace, files::faults::Cause::IoError}) {
                // Has no bound of its own: n rises until a run ends without its fault being
                // reached. If a command made three writes, runs 1 to 3 would each fail one and run
                // 4 would pass untouched and end the loop.
                for (int n = 1;; ++n) {
                    SCOPED_TRACE(::testing::Message() << "save as " << saveAs << " kind "
                                                      << static_cast<int>(kind) << " call " << n);
                    app.reset();
                    for (const std::string& name : names()) fs::remove(tmp.file(name));
                    startWith(length);
                    const std::string target = writeFile(tmp.file("t.bin"), "old");
                    ui.messages.clear();
                    command(saveAs, 5, length - 1);
                    // Armed only once the dialog is open, so n counts from the confirmation on and
                    // the calls made by the setup are left out.
                    files::faults::Arm(kind, n, cause);
                    confirm("t.bin");
                    // Disarmed before the checks and the next round's setup, so a fault that was
                    // not reached cannot strike there.
                    const bool fired = files::faults::Fired();
                    files::faults::Disarm();

                    // The Chunk starts at 5 and runs to the last byte, so it is the content
                    // without its first five bytes; Save As ignores the marks.
                    const std::string want = saveAs ? all : all.substr(5);
                    const std::string now = readFile(target);
                    // A fault that fired may still leave a complete target, so it is not taken as
                    // proof of failure; a mixed or shortened content is what may not occur.
                    EXPECT_TRUE(now == "old" || now == want);
                    EXPECT_EQ(names(), (std::vector<std::string>{"data.bin", "t.bin"}));
                    EXPECT_EQ(readFile(data()), all);
                    EXPECT_FALSE(pf().Break);
                    EXPECT_FALSE(app->busy());
                    // The question, then at most one message, naming the target.
                    ASSERT_GE(ui.messages.size(), 1u);
                    EXPECT_LE(ui.messages.size(), 2u);
                    // An old target needs a reason: the fault must have fired, the user must have
                    // been told after the question, and the editor must still be on its own file.
                    if (now == "old") {
                        EXPECT_TRUE(fired);
                        ASSERT_EQ(ui.messages.size(), 2u);
                        EXPECT_NE(ui.messages[1].prompt.find(target), std::string::npos)
                            << ui.messages[1].prompt;
                        EXPECT_EQ(st().FileName, data());
                    }
                    // Checked in one direction only: an editor that moved must be on the complete
                    // target, after Save As. One that stayed on data.bin although the target is
                    // complete is accepted.
                    if (st().FileName != data()) {
                        EXPECT_TRUE(saveAs);
                        EXPECT_EQ(st().FileName, target);
                        EXPECT_EQ(st().FileLength, length);
                    }
                    // Whichever file the editor ended up on, it must hold it open.
                    EXPECT_TRUE(st().DataFile.IsOpen());
                    if (!fired) break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vt::test

// Copy and Cut through the main window, headless, on real files.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "convert/convert.h"
#include "core/own_process.h"
#include "core/transfer/transfer_support.h"
#include "files/file_identity.h"
#include "forms/typing.h"
#include "transfer/byte_range.h"

namespace vt::test {
namespace {

using transfer::kTransferBlock;
using Steps = std::vector<std::pair<std::string, std::string>>;

// The end of the main window's title, with the Buffer's size in dotted decimal and in hexadecimal.
// Tests compare this end alone, as the text before it depends on the open file.
std::string bufferTitle(std::int64_t size) {
    return " --  Buffer: " + convert::DottedNumber(size) + " , " + convert::Hex8(size);
}

// The size is compared first because the subtraction is unsigned and would wrap around for an s
// shorter than tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(Transfer, CopyPutsTheChunkInTheBufferBlockByBlock) {
    struct Case {
        // Both offsets are inclusive, so a Chunk from 0 to 0 holds one byte.
        std::int64_t length, start, end;
        std::vector<float> bars;  // Bar at the yields of the read
    };
    // The bar is the share of the Chunk read so far: 1,048,576 of 3,000,000 bytes is 34.952533
    // percent and twice that is 69.905067. A Chunk at offset 0 needs no seek, so its bar shows a
    // single 100.
    const Case cases[] = {
        {1, 0, 0, {100}},
        // The seek's 100 first, then 2 blocks and 902,848 bytes.
        {5000000, 100, 3000099, {100, 34.952533f, 69.905067f, 100}},
    };
    std::vector<float> bars;
    watchSteps([&] {
        if (pf().caption() == "Copy" && pf().Bar.value() > 0) bars.push_back(pf().Bar.value());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        open(c.length);
        mark(c.start, c.end);
        // Set to false so that the true found afterwards must come from the Copy.
        f().NSearch = false;
        bars.clear();
        // Emptied after opening and marking, so that the list holds the steps of the Copy alone.
        steps.clear();
        f().cop.fireClick();

        const std::int64_t size = c.end - c.start + 1;
        EXPECT_EQ(st().BufferData,
                  bytes.substr(static_cast<std::size_t>(c.start), static_cast<std::size_t>(size)));
        EXPECT_EQ(steps, (Steps{{"Seeking MarkStart", "Wait please"},
                                {"Copy", "Copying Chunk to Buffer"}}));
        ASSERT_EQ(bars.size(), c.bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_FLOAT_EQ(bars[i], c.bars[i]);
        EXPECT_TRUE(endsWith(f().caption(), bufferTitle(size)));
        EXPECT_TRUE(f().NSearch);  // the next Find/Next starts at the beginning
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(pf().visible());
        EXPECT_EQ(onDisk(), bytes);
    }
    // The Chunk menu's Copy does the same.
    mark(7, 9);
    f().menucopy.choose();
    EXPECT_EQ(st().BufferData, bytes.substr(7, 3));
}

TEST_F(Transfer, CancelledCopyKeepsTheOldBuffer) {
    open(3 * kTransferBlock);
    st().BufferData = "old";
    // The Chunk is three blocks less 19 bytes long, so there are yields in the middle of the read
    // at which Cancel can arrive.
    mark(10, 3 * kTransferBlock - 10);
    cancelDuring("Copying Chunk");
    f().cop.fireClick();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Copy aborted"});
    EXPECT_EQ(st().BufferData, "old");
    // The title counts 3 bytes, the length of "old", and so agrees with the Buffer that was kept.
    EXPECT_TRUE(endsWith(f().caption(), bufferTitle(3)));
    // The operation clears the flag before it ends; left set, it would stop the next transfer at
    // its start.
    EXPECT_FALSE(pf().Break);
    EXPECT_FALSE(pf().visible());
}

TEST_F(Transfer, CutTakesTheChunkOutInOneTwoOrThreeSteps) {
    const std::string before = "Copying from  0 to MarkStart-1";
    const std::string chunk = "Cutting to Buffer from MarkStart to MarkEnd";
    const std::string after = "Copying from MarkEnd to end of file";
    struct Case {
        std::int64_t start, end;
        Steps steps;
    };
    const std::int64_t n = 10000;
    // A part without bytes gets no step and is not counted: a Chunk at offset 0 has nothing before
    // it, and one ending at n - 1 has nothing after it. Cutting the whole file therefore takes one
    // step and leaves an empty file.
    const Case cases[] = {
        {100,
         5000,
         {{"Step  1 of  3", before}, {"Step  2 of  3", chunk}, {"Step  3 of  3", after}}},
        {0, 5000, {{"Step  1 of  2", chunk}, {"Step  2 of  2", after}}},
        {100, n - 1, {{"Step  1 of  2", before}, {"Step  2 of  2", chunk}}},
        {0, n - 1, {{"Step  1 of  1", chunk}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        open(n);
        mark(c.start, c.end);
        // Moved away from 0, so that the check below shows that the Cut goes back to the
        // beginning.
        st().ShowStart = 512;
        f().Cut.fireClick();

        // The expected file is worked out in memory from the original bytes and compared with what
        // the Cut wrote.
        const std::string now = cutModel(bytes, c.start, c.end);
        EXPECT_EQ(onDisk(), now);
        EXPECT_EQ(st().BufferData, bytes.substr(static_cast<std::size_t>(c.start),
                                                static_cast<std::size_t>(c.end - c.start + 1)));
        // The steps after the first yield of the shown window.
        EXPECT_EQ(Steps(steps.end() - static_cast<std::ptrdiff_t>(c.steps.size()), steps.end()),
                  c.steps);
        EXPECT_TRUE(ui.messages.empty());
        // The new content is built in a file of its own before it takes the old one's place;
        // nothing of that may remain in the folder.
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
        // The shortened file is open, shown from 0 with the whole of it as the Chunk.
        const auto length = static_cast<std::int64_t>(now.size());
        EXPECT_EQ(st().FileLength, length);
        EXPECT_EQ(st().ShowStart, 0);
        // An empty file has no last byte, and length - 1 would be -1, so the marks are checked for
        // a file with content only.
        if (length > 0) {
            EXPECT_EQ(st().MarkStart, 0);
            EXPECT_EQ(st().MarkEnd, length - 1);
        }
        EXPECT_EQ(f().caption(), f().TitleLine());
        EXPECT_TRUE(endsWith(f().caption(), bufferTitle(c.end - c.start + 1)));
        EXPECT_FALSE(pf().visible());
        steps.clear();
    }
    // The Chunk menu's Cut does the same.
    open(100);
    mark(10, 19);
    f().menucut.choose();
    EXPECT_EQ(onDisk(), cutModel(bytes, 10, 19));
}

TEST_F(Transfer, TypedInputDoesNotHideTheResult) {
    open(3000);
    mark(100, 199);
    forms::typeText(f(), f().Dstart, "12");  // typed, not applied
    // Makes sure that the typing really left input waiting; without it the rest would test an
    // ordinary Copy.
    ASSERT_TRUE(st().InputPending);
    f().cop.fireClick();
    EXPECT_TRUE(endsWith(f().caption(), bufferTitle(100)));
    // Copy changes the title but leaves what was typed in place.
    EXPECT_EQ(f().Dstart.text(), "012");

    // The Cut's new file is drawn; the typed position belonged to the old one.
    f().Cut.fireClick();
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(f().caption(), f().TitleLine());
    EXPECT_EQ(f().Dstart.text(), "0");
    // The old byte 200 follows the cut Chunk and moves to offset 100. That is row 6, column 5 of
    // the grid, as 100 = 6 * 16 + 4 and the byte columns start at 1.
    EXPECT_EQ(f().tabe.textMatrix(6, 5), convert::Hex2(static_cast<unsigned char>(bytes[200])));
}

TEST_F(Transfer, NothingToCopyOrCutGivesAMessageAndChangesNothing) {
    struct Case {
        std::int64_t length, start, end;
        std::string copy, cut;
    };
    // A file of 100 bytes ends at offset 99, so a Chunk up to 100 reaches one byte too far.
    const Case cases[] = {
        {0, 0, 0, "The file is empty: there is no Chunk to copy.",
         "The file is empty: there is no Chunk to cut."},
        {100, 50, 100,
         "The Chunk from 50 to 100 does not lie inside the file, which holds 100 bytes. Mark it "
         "again.",
         "The Chunk from 50 to 100 does not lie inside the file, which holds 100 bytes. Mark it "
         "again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        open(c.length);
        st().BufferData = "old";
        mark(c.start, c.end);
        ui.messages.clear();
        f().cop.fireClick();
        f().Cut.fireClick();
        EXPECT_EQ(prompts(), (std::vector<std::string>{c.copy, c.cut}));
        EXPECT_EQ(st().BufferData, "old");
        EXPECT_EQ(onDisk(), bytes);
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
        // The marks are not corrected silently; the user is told to mark again.
        EXPECT_EQ(st().MarkEnd, c.end);
    }
}

TEST_F(Transfer, CancelledCutLeavesEverythingAsItWas) {
    // One label for each step of a Cut, so that the Cancel comes once before, once in and once
    // after the Chunk.
    for (const char* label : {"Copying from  0", "Cutting", "Copying from MarkEnd"}) {
        SCOPED_TRACE(label);
        open(3 * kTransferBlock);
        st().BufferData = "old";
        // Leaves about one block in each of the three parts, so every step has bytes to move.
        mark(kTransferBlock + 5, 2 * kTransferBlock + 5);
        st().ShowStart = 4096;
        // Draws the state set by hand, so that the title noted next is one the unchanged state
        // would produce again.
        f().RefreshShowWindow();
        const std::string title = f().caption();
        const auto identity = files::IdentityOf(path);
        ui.messages.clear();
        cancelDuring(label);
        f().Cut.fireClick();

        EXPECT_EQ(prompts(), std::vector<std::string>{"Cut Aborted"});
        EXPECT_EQ(onDisk(), bytes);
        // Equal bytes are not enough: a copy put in place of the file would have them too. The
        // identity shows that it is still the same file.
        EXPECT_TRUE(files::SameFile(*identity, *files::IdentityOf(path)));
        EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
        EXPECT_EQ(st().BufferData, "old");
        EXPECT_EQ(st().MarkStart, kTransferBlock + 5);
        EXPECT_EQ(st().MarkEnd, 2 * kTransferBlock + 5);
        EXPECT_EQ(st().ShowStart, 4096);
        EXPECT_EQ(f().caption(), title);
        EXPECT_FALSE(pf().Break);
        EXPECT_FALSE(pf().visible());
        EXPECT_TRUE(f().NSearch);
        // A command that stayed marked as running would make the program refuse the next one.
        EXPECT_FALSE(app->busy());
    }
    // The next Cut runs as usual.
    watchSteps();
    // Uses the marks from the last pass of the loop, which the cancelled Cut left in place.
    f().Cut.fireClick();
    EXPECT_EQ(onDisk(), cutModel(bytes, kTransferBlock + 5, 2 * kTransferBlock + 5));
}

TEST_F(Transfer, AFileChangedOnDiskIsNotCut) {
    open(2 * kTransferBlock);
    mark(10, 20);
    // Grown before the Cut.
    const std::string grown = bytes + "more";
    writeFile(path, grown);
    f().Cut.fireClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("changed on disk"), std::string::npos);
    // The change is noticed before the first step, so no time is spent on copying.
    EXPECT_TRUE(steps.empty());  // nothing started
    EXPECT_EQ(onDisk(), grown);
    EXPECT_EQ(st().FileLength, static_cast<std::int64_t>(grown.size()));  // shown as it now is

    // Rewritten with the same length while the Cut reads it: the replace is refused.
    open(2 * kTransferBlock);
    mark(10, 20);
    st().BufferData = "old";
    // The label stands for several yields, and the file is to be changed at one of them only.
    bool changed = false;
    watchSteps([&] {
        if (!changed && pf().Lab.caption() == "Copying from MarkEnd to end of file") {
            changed = true;
            // Opened for reading and writing, the file is not truncated: eight bytes at its start
            // are overwritten and the length stays the same. By this step the Cut has already
            // copied the beginning, so a replace would lose the change.
            std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << "xxxxxxxx";
            // With an equal length the time has to show the change. Five seconds ahead makes it
            // differ even where file times are coarse.
            std::filesystem::last_write_time(
                path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
        }
    });
    ui.messages.clear();
    f().Cut.fireClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("changed on disk"), std::string::npos);
    EXPECT_NE(ui.messages[0].prompt.find(path), std::string::npos);
    EXPECT_EQ(onDisk().substr(8), bytes.substr(8));  // another program's change, kept
    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
    // The Chunk had been read by then, but it becomes the Buffer only once the Cut has succeeded.
    EXPECT_EQ(st().BufferData, "old");
    EXPECT_EQ(st().MarkStart, 10);
}

TEST_F(Transfer, NoSecondCommandStartsWhileACutRuns) {
    open(3 * kTransferBlock);
    writeFile(tmp.file("other.bin"), "other");
    mark(100, 200);
    bool pressed = false;
    watchSteps([&] {
        if (!pf().visible() || pressed) return;
        // Set before the commands run, so that a yield inside one of them cannot press them all
        // again.
        pressed = true;
        f().cop.fireClick();
        f().Cut.fireClick();
        f().Paste.fireClick();
        f().menuappend.choose();
        f().dropFiles({tmp.file("other.bin")});
    });
    f().Cut.fireClick();
    // One refusal for each of the five commands, the dropped file included.
    ASSERT_EQ(ui.messages.size(), 5u);
    for (const auto& m : ui.messages)
        EXPECT_NE(m.prompt.find("Another operation"), std::string::npos);
    EXPECT_EQ(onDisk(), cutModel(bytes, 100, 200));
    EXPECT_EQ(st().FileName, path);
}

TEST_F(Transfer, ExitDuringACutLeavesTheFileAndNoNewFile) {
    open(3 * kTransferBlock);
    mark(10, 20);
    watchSteps([&] {
        // Exit is chosen once; later yields of the ending Cut must not choose it again.
        if (pf().visible() && !app->ended()) f().MenuExit.choose();
    });
    f().Cut.fireClick();
    EXPECT_TRUE(app->ended());
    // No "Cut Aborted" appears once the program has ended.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(onDisk(), bytes);
    // Exit leaves the configuration file. An unfinished new file would show up here as a third
    // name.
    EXPECT_EQ(names(), (std::vector<std::string>{"data.bin", "vantrope.cfg"}));
}

TEST_F(Transfer, TooLittleFreeSpaceIsToldBeforeAnythingIsWritten) {
    open(5000);
    mark(0, 9);
    // Cutting 10 of 5000 bytes needs room for the 4990 that remain, more than the 4000 allowed
    // here.
    files::faults::LimitFreeSpace(4000);
    f().Cut.fireClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& m = ui.messages[0].prompt;
    EXPECT_NE(m.find(path), std::string::npos);
    EXPECT_NE(m.find("4990 bytes are needed"), std::string::npos);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(onDisk(), bytes);
    EXPECT_EQ(names(), std::vector<std::string>{"data.bin"});
    // The check comes before the Chunk is read, so the Buffer is not filled either.
    EXPECT_TRUE(st().BufferData.empty());
}

TEST_F(Transfer, LinksSeeTheCutFile) {
    // A symbolic link stays a link to the rewritten file, and stays the open name.
    open(1000);
    const std::string link = tmp.file("link.bin");
    ASSERT_EQ(symlink("data.bin", link.c_str()), 0);
    start(link);
    mark(10, 19);
    f().Cut.fireClick();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Read through the real name, which shows that the Cut reached the file behind the link.
    EXPECT_EQ(onDisk(), cutModel(bytes, 10, 19));
    EXPECT_EQ(st().FileName, link);
    EXPECT_EQ(st().FileLength, 990);
    EXPECT_EQ(names(), (std::vector<std::string>{"data.bin", "link.bin"}));
    // Removed so that the second half finds a folder with data.bin alone.
    std::filesystem::remove(link);

    // A second hard link sees the new content too.
    open(1000);
    const std::string second = tmp.file("second.bin");
    ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
    ASSERT_TRUE(f().TryOpenFile(path));  // a new link is a change of the file's status
    mark(0, 99);
    f().Cut.fireClick();
    EXPECT_EQ(onDisk(), cutModel(bytes, 0, 99));
    // Renaming a new file over data.bin would change that name alone and leave the old bytes under
    // this one, so a file with several links needs its content rewritten in place.
    EXPECT_EQ(readFile(second), cutModel(bytes, 0, 99));
    EXPECT_EQ(names(), (std::vector<std::string>{"data.bin", "second.bin"}));
}

TEST_F(Transfer, ARefusedReplaceGoesAsideToDotNewOrKeepsTheNewFile) {
    open(1000);
    mark(0, 9);
    {
        // Lives as long as the braces, so the second half can set up its own refusal.
        files::faults::Scoped refuse(files::faults::Call::Rename, 1,
                                     files::faults::Cause::AccessDenied);
        f().Cut.fireClick();
    }
    // The fallback's words, and on a line of its own why the file was not replaced.
    EXPECT_EQ(prompts(), std::vector<std::string>{"There is a SYSTEM ERROR cause by windows "
                                                  "preview!  Your file has been renamed as '" +
                                                  path + ".new'\r\nCannot replace file: " + path +
                                                  ": permission denied"});
    EXPECT_EQ(onDisk(), bytes);
    EXPECT_EQ(readFile(path + ".new"), cutModel(bytes, 0, 9));
    EXPECT_EQ(st().FileName, path + ".new");  // the editor goes on with the new file
    // The Cut counts as done although its result has another name, so the Chunk is in the Buffer.
    EXPECT_EQ(st().BufferData, bytes.substr(0, 10));

    // Back on data.bin with data.bin.new taken: the new file keeps its own name.
    start(path);
    mark(0, 19);
    ui.messages.clear();
    {
        files::faults::Scoped refuse(files::faults::Call::Rename, 1,
                                     files::faults::Cause::AccessDenied);
        f().Cut.fireClick();
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    // No fixed name is expected, only one that differs from both taken ones and is given in the
    // message.
    const std::string kept = st().FileName;
    EXPECT_NE(kept, path);
    EXPECT_NE(kept, path + ".new");
    EXPECT_NE(ui.messages[0].prompt.find(kept), std::string::npos);
    EXPECT_EQ(readFile(kept), cutModel(bytes, 0, 19));
    EXPECT_EQ(onDisk(), bytes);
    // The result of the first Cut must not be overwritten by the second.
    EXPECT_EQ(readFile(path + ".new"), cutModel(bytes, 0, 9));
    EXPECT_EQ(names().size(), 3u);
}

/// Sets (or clears) the append-only attribute of path; false where the system refuses
/// (not root, or a file system without it).
bool setAppendOnly(const std::string& path, bool on) {
    // Opening for reading is enough to change attributes, and it works in both states: an
    // append-only file refuses an ordinary open for writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The present attributes are read first and a single bit is changed, so the others keep their
    // values.
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    // Writes only after a successful read; otherwise the 0 in flags would clear attributes that
    // were never seen.
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// A file that may only be appended to cannot be replaced: the new content goes aside
// in the fallback's words, and the message says why on a line of its own.
TEST_F(Transfer, AnAppendOnlyFileGetsTheFallbackWithItsCause) {
    // A destructor does this because the test can return early, by a failed ASSERT or by the skip.
    // It runs before the fixture removes its folder.
    struct Clear {
        std::string path;
        ~Clear() { setAppendOnly(path, false); }  // or the folder could not be removed
    } clear{tmp.file("data.bin")};
    const std::function<void(Transfer&)> commands[] = {
        [](Transfer& t) { t.f().Cut.fireClick(); },
        [](Transfer& t) { t.f().Paste.fireClick(); },
    };
    for (const auto& command : commands) {
        // Undoes the pass before: with the attribute still set, open() could not write data.bin
        // afresh.
        setAppendOnly(clear.path, false);
        // With this name taken, the second command would have to keep its file under a different
        // one and its message would not match.
        std::filesystem::remove(clear.path + ".new");
        open(1000);
        mark(0, 9);
        // Gives Paste something to insert. The Cut replaces it.
        st().BufferData = "xyz";
        if (!setAppendOnly(path, true))
            GTEST_SKIP() << "the append-only attribute cannot be set here (it needs root and a "
                            "file system that has it)";
        ASSERT_TRUE(f().TryOpenFile(path));  // the attribute is a change of the file's status
        mark(0, 9);
        ui.messages.clear();
        command(*this);
        const std::vector<std::string> said = prompts();
        ASSERT_FALSE(said.empty());
        EXPECT_TRUE(endsWith(said[0], "Your file has been renamed as '" + path +
                                          ".new'\r\nCannot replace file: " + path +
                                          ": permission denied (the file may only be appended to)"))
            << said[0];
        EXPECT_EQ(onDisk(), bytes);
        EXPECT_TRUE(std::filesystem::exists(path + ".new"));
    }
}

TEST_F(Transfer, AFolderThatTakesNoNewFileIsToldAndNothingChanges) {
    // Lets another user pass through the temporary folder to the one inside without listing it.
    std::filesystem::permissions(tmp.dir(), std::filesystem::perms(0711));
    const std::string folder = tmp.file("ro");
    std::filesystem::create_directory(folder);
    bytes = patternBytes(5000);
    path = writeFile(folder + "/data.bin", bytes);
    // The file itself may be written by anyone, so the refusal can come only from the folder,
    // whose mode 0555 forbids new entries.
    std::filesystem::permissions(path, std::filesystem::perms(0666));
    std::filesystem::permissions(folder, std::filesystem::perms(0555));
    // Run as an ordinary user, since root is not held back by permission bits.
    RunAsUser(folder, [&] {
        start(path);
        mark(10, 19);
        f().Cut.fireClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& m = ui.messages[0].prompt;
        EXPECT_NE(m.find(path), std::string::npos);
        EXPECT_NE(m.find("permission denied"), std::string::npos);
        EXPECT_TRUE(st().BufferData.empty());
    });
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    EXPECT_EQ(onDisk(), bytes);
    // One entry, data.bin, is all the folder may hold: no partly written file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(Transfer, AReadOnlyFileIsCopiedButNeverRewritten) {
    std::filesystem::permissions(tmp.dir(), std::filesystem::perms(0711));
    const std::string folder = tmp.file("ro");
    std::filesystem::create_directory(folder);
    bytes = patternBytes(5000);
    path = writeFile(folder + "/data.bin", bytes);
    std::filesystem::permissions(path, std::filesystem::perms(0444));
    RunAsUser(folder, [&] {
        start(path);
        ASSERT_TRUE(st().ReadOnly);
        mark(10, 19);
        // Copying needs no more than the right to read.
        f().cop.fireClick();
        EXPECT_EQ(st().BufferData, bytes.substr(10, 10));
        for (forms::Control* command : std::initializer_list<forms::Control*>{
                 &f().Cut, &f().Paste, &f().menupasteAMS, &f().menuappend}) {
            ui.messages.clear();
            // Buttons and menu items are triggered by different methods, and the address decides
            // which cast is right. A further button in the list has to be named here too, or it
            // would be cast to the wrong type.
            if (command == &f().Cut || command == &f().Paste) {
                static_cast<forms::CommandButton*>(command)->fireClick();
            } else {
                static_cast<forms::MenuItem*>(command)->choose();
            }
            ASSERT_EQ(ui.messages.size(), 1u) << command->name();
            EXPECT_NE(ui.messages[0].prompt.find("read-only"), std::string::npos);
        }
    });
    EXPECT_EQ(onDisk(), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the sanitizer, while Clang is asked through __has_feature. That test
// stands on a line of its own below, because a preprocessor without __has_feature could not parse
// it.
#define VT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(Transfer, ABufferThatCannotBeHadIsToldAndTheOldOneKept) {
#ifdef VT_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    // A sparse file of 1 GiB costs no disk; the Copy asks for its Buffer before reading.
    const std::int64_t n = std::int64_t{1} << 30;
    path = writeFile(tmp.file("data.bin"), "");
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(n));
    start(path);
    st().BufferData = "old";
    mark(0, n - 1);
    // The limit is set in a child process, so it disappears with the child and does not bind the
    // tests that follow.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Room for the program as it is, far from room for a Buffer of 1 GiB more. A
        // process that ran many tests may have a large address space already (the arenas
        // of hashing threads); only the room above it counts.
        std::ifstream status("/proc/self/status");
        // Reads the first word of a line and skips the rest until the VmSize line is reached; the
        // number after it is in kilobytes.
        std::string key;
        long kb = 0;
        while (status >> key && key != "VmSize:") status.ignore(1 << 12, '\n');
        status >> kb;
        // Adds 64 MiB and converts to bytes: a process of 200,000 kB gets (200,000 + 65,536) *
        // 1024 = 271,908,864 bytes, far less than the 1,073,741,824 of the Buffer.
        const rlim_t limit = static_cast<rlim_t>(kb + 64 * 1024) * 1024;
        const rlimit rl{limit, limit};
        // Status 3 tells a failed preparation from a wrong result, which is 1. _exit runs no
        // destructors, so the child does not remove the folder that the parent still uses.
        if (kb <= 0 || setrlimit(RLIMIT_AS, &rl) != 0) _exit(3);
        f().cop.fireClick();
        // Gathered in one value because a failed EXPECT in the child would not reach the parent;
        // the exit status does.
        const bool ok = ui.messages.size() == 1 &&
                        ui.messages[0].prompt.find("not enough memory") != std::string::npos &&
                        ui.messages[0].prompt.find(path) != std::string::npos &&
                        st().BufferData == "old" && !app->busy();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // False when a signal ended the child, as after an exception that nobody caught.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
}  // namespace vt::test

/*
 * Opens files in a headless editor and checks what its state, grid, scroll thumb, caption and
 * messages hold afterwards. A test reaches the code by TryOpenFile, by a drop, or by start with a
 * path; some then change the file on disk or make a read fail and refresh the window. ui.messages
 * gathers what the editor said, so a test that counts messages after earlier steps clears it
 * first, and ui.answers must hold the replies before the questions come. The expected numbers rest
 * on a window of 512 bytes in rows of 16, with marks that include their last byte.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "convert/convert.h"
#include "core/own_process.h"
#include "core/test_support.h"
#include "files/fault_injection.h"
#include "files/temporary_names.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using forms::pressKey;
using namespace forms;
using forms::typeText;

// Adds nothing to AppFixture but a suite name. GoogleTest builds a fresh fixture for each test, so
// no open file, message or answer carries over.
struct OpenFile : AppFixture {};

TEST_F(OpenFile, SecondFileResetsPositionMarksAndSearch) {
    startWith(10000);
    // Position, marks and NSearch are moved off the values a fresh open gives; otherwise the
    // checks below would pass even if nothing were reset.
    st().ShowStart = 4000;
    st().MarkStart = 10;
    st().MarkEnd = 20;
    f().NSearch = false;
    std::string second = writeFile(tmp.file("second.bin"), patternBytes(3000));
    ASSERT_TRUE(f().TryOpenFile(second));
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_EQ(st().MarkStart, 0);
    // The default mark covers the whole file: 3000 bytes end at offset 2999.
    EXPECT_EQ(st().MarkEnd, 2999);
    EXPECT_TRUE(f().NSearch);
    EXPECT_EQ(st().FileLength, 3000);
    EXPECT_EQ(st().ReadStream->Read(3), patternBytes(3));
}

TEST_F(OpenFile, ThumbGeometryFollowsTheFileLength) {
    startWith(100000);
    const double h = f().VSBack.scaleHeight();
    // In proportion the thumb would be h * 512 / 100000 high, which falls below the minimum here.
    EXPECT_DOUBLE_EQ(f().VSB.height(), 200);  // never thinner than 200
    EXPECT_DOUBLE_EQ(f().VSMax, h - 200);
    // 99488 is 100000 - 512, the last offset at which a full window starts, so DScroll is the
    // thumb's travel for one byte of offset.
    EXPECT_DOUBLE_EQ(f().DScroll, (h - 200) / 99488);
    ASSERT_TRUE(f().TryOpenFile(writeFile(tmp.file("mid"), patternBytes(10000))));
    EXPECT_DOUBLE_EQ(f().VSB.height(), h * 512 / 10000);
    ASSERT_TRUE(f().TryOpenFile(writeFile(tmp.file("small"), patternBytes(300))));
    // 300 bytes fit in one window: the thumb fills its track and has no travel. DScroll is then 1,
    // as the divisor 300 - 512 would be negative.
    EXPECT_DOUBLE_EQ(f().VSB.height(), h);
    EXPECT_DOUBLE_EQ(f().VSMax, 0);
    EXPECT_DOUBLE_EQ(f().DScroll, 1);
}

TEST_F(OpenFile, FilesThatCannotBeOpenedLeaveTheOpenFileShown) {
    startWith(1000, "good.bin");
    std::filesystem::create_directory(tmp.file("folder"));
    const std::string locked = writeFile(tmp.file("locked.bin"), "abc");
    mkfifo(tmp.file("fifo").c_str(), 0600);
    // A pipe would block the open until a writer came; the alarm turns a hang into a
    // failure of this case alone.
    alarm(60);
    // The locked file needs a user without root's rights: root may read a file of mode 0, and the
    // open would succeed.
    RunAsUser(tmp.dir(), [&] {
        chmod(locked.c_str(), 0);
        const struct {
            std::string path;
            const char* says;
        } cases[] = {
            {tmp.file("folder"), "it is a folder"},
            {tmp.file("missing.bin"), "does not exist"},
            {locked, "permission denied"},
            {tmp.file("fifo"), "it is a pipe (FIFO), not a regular file"},
            {"/dev/zero", "it is a device, not a regular file"},
            {"/dev/null", "it is a device, not a regular file"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            ui.messages.clear();
            EXPECT_FALSE(f().TryOpenFile(c.path));
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_NE(ui.messages[0].prompt.find(c.path), std::string::npos);
            EXPECT_NE(ui.messages[0].prompt.find(c.says), std::string::npos)
                << ui.messages[0].prompt;
            // The refused open must leave the earlier file in use: its name, length and handle are
            // checked after every case, so one bad path cannot spoil the state for the next.
            EXPECT_EQ(st().FileName, tmp.file("good.bin"));
            EXPECT_EQ(st().FileLength, 1000);
            EXPECT_TRUE(st().DataFile.IsOpen());
            // An open for writing that creates what is missing would leave an empty file behind.
            EXPECT_FALSE(std::filesystem::exists(tmp.file("missing.bin")));
        }
    });
    // Cancels the pending alarm; left running, its signal would end the whole test process during
    // some later test.
    alarm(0);
}

TEST_F(OpenFile, AFileThatMayOnlyBeReadIsShownAndSaysSo) {
    startWith(1000, "good.bin");
    const std::string readOnly = writeFile(tmp.file("ro.bin"), patternBytes(700));
    RunAsUser(tmp.dir(), [&] {
        chmod(readOnly.c_str(), 0444);
        ui.messages.clear();
        ASSERT_TRUE(f().TryOpenFile(readOnly));
        f().RefreshShowWindow();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(st().ReadOnly);
        EXPECT_FALSE(st().DataFile.Writable());
        EXPECT_EQ(st().FileLength, 700);
        EXPECT_EQ(st().MarkEnd, 699);
        // Row 2, column 3 is offset 2 * 16 + (3 - 1) = 34, as byte columns count from 1.
        EXPECT_EQ(f().tabe.textMatrix(2, 3), convert::Hex2(patternByte(34)));
        EXPECT_EQ(st().ReadStream->Read(3), patternBytes(3));
        EXPECT_EQ(f().caption().rfind("Vantrope | Filename: ro.bin [read-only] (700 Bytes)", 0), 0u)
            << f().caption();
        // A writable file opened next is no longer marked.
        ASSERT_TRUE(f().TryOpenFile(tmp.file("good.bin")));
        f().RefreshShowWindow();
        EXPECT_FALSE(st().ReadOnly);
        EXPECT_EQ(f().caption().find("[read-only]"), std::string::npos);
    });
}

TEST_F(OpenFile, AFileCutWhileShownSaysSoAndIsShownAsItNowIs) {
    const std::string path = tmp.file("data.bin");
    startWith(10000);
    st().MarkStart = 5000;
    st().MarkEnd = 9000;
    typeText(f(), f().Dstart, "4096");
    pressKey(f(), f().Dstart, forms::vbKeyReturn);
    ASSERT_EQ(st().ShowStart, 4096);
    // The shown window starts at 4096, so 104 of its bytes remain. The editor is not told and
    // still believes in 10000 bytes.
    std::filesystem::resize_file(path, 4200);

    // The next window lies past the new end: its read comes up short.
    ui.messages.clear();
    // 8000 is a valid offset for the old length, so only the read itself can find out that the
    // file has shrunk.
    typeText(f(), f().Dstart, "8000");
    pressKey(f(), f().Dstart, forms::vbKeyReturn);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("changed on disk"), std::string::npos);
    EXPECT_NE(ui.messages[0].prompt.find("it now holds 4.200 bytes instead of 10.000"),
              std::string::npos);
    EXPECT_NE(ui.messages[0].prompt.find(path), std::string::npos);
    EXPECT_EQ(st().FileLength, 4200);
    EXPECT_NE(f().caption().find("Bytes = 4.200"), std::string::npos) << f().caption();
    // The start falls back to the last full window, 4200 - 512 = 3688. Its last cell, row 31 and
    // column 16, is offset 3688 + 511 = 4199, the file's last byte.
    EXPECT_EQ(st().ShowStart, 4200 - 512);
    EXPECT_EQ(f().tabe.textMatrix(0, 1), convert::Hex2(patternByte(4200 - 512)));
    EXPECT_EQ(f().tabe.textMatrix(31, 16), convert::Hex2(patternByte(4199)));
    // Both marks lay past the new end. The end mark moves to the last byte, 4199, and the start
    // mark to the one before it, 4198, so the start stays below the end.
    EXPECT_EQ(st().MarkStart, 5000 > 4198 ? 4198 : 5000);
    EXPECT_EQ(st().MarkEnd, 4199);

    // Said once: the window now matches the file.
    ui.messages.clear();
    f().RefreshShowWindow();
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OpenFile, AReadThatFailsIsReportedNotShownAsEmptyRows) {
    startWith(1000);
    ui.messages.clear();
    {
        // Lives only inside these braces, so the refresh after them reads without a fault and
        // shows that the editor recovers.
        files::faults::Scoped fault(files::faults::Call::Read, 1, files::faults::Cause::IoError);
        f().RefreshShowWindow();
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("Input/output error"), std::string::npos);
    EXPECT_NE(ui.messages[0].prompt.find(tmp.file("data.bin")), std::string::npos);
    ui.messages.clear();
    f().RefreshShowWindow();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(f().tabe.textMatrix(0, 1), convert::Hex2(patternByte(0)));
}

TEST_F(OpenFile, DropOpensTheFirstFileAndMovesTheDialogFolder) {
    start();
    std::filesystem::create_directory(tmp.file("sub"));
    std::string a = writeFile(tmp.file("sub/a.bin"), patternBytes(100));
    std::string b = writeFile(tmp.file("b.bin"), patternBytes(200));
    // b lies in another folder and comes twice: opening it after a would change both FileName and
    // CurrentDir.
    f().dropFiles({a, b, b});
    EXPECT_EQ(st().FileName, a);
    EXPECT_EQ(st().CurrentDir, tmp.file("sub") + "/");
    EXPECT_EQ(f().tabe.textMatrix(0, 1), "00");
}

TEST_F(OpenFile, EmptyFileIsShownAsItselfNotAsWhatWasLeftOfTheLastOne) {
    // The long file leaves a moved thumb, a far start mark and a filled grid, each of which would
    // show if the empty file skipped a step of the opening.
    startWith(100000);
    st().ShowStart = 30000;
    st().MarkStart = 40000;
    f().RefreshShowWindow();
    // Typing pending in a box is not applied to the new file, nor does it stop the
    // window from showing it.
    forms::typeText(f(), f().Dstart, "123");
    std::string empty = writeFile(tmp.file("empty.bin"), "");
    f().dropFiles({empty});
    EXPECT_EQ(st().FileLength, 0);
    EXPECT_EQ(st().FileName, empty);
    // The stream must belong to the empty file; one still on the old file would return bytes here.
    EXPECT_EQ(st().ReadStream->Read(10), "");
    EXPECT_FALSE(st().InputPending);
    EXPECT_EQ(st().ShowStart, 0);
    EXPECT_DOUBLE_EQ(f().VSB.top(), 0);
    EXPECT_DOUBLE_EQ(f().VSB.height(), f().VSBack.scaleHeight());
    EXPECT_TRUE(f().caption().starts_with("Vantrope | Filename: empty.bin (0 Bytes)"));
    for (forms::TextBox* box : {&f().Dstart, &f().Dend, &f().mdstart, &f().mdend, &f().Mdsize})
        EXPECT_EQ(box->text(), "0") << box->name();
    for (int r = 0; r < 32; ++r)
        for (int c = 1; c <= 32; ++c) {
            EXPECT_EQ(f().tabe.textMatrix(r, c), "");
            // No byte, so no mark colour either.
            EXPECT_EQ(f().tabe.cellBack(r, c), c <= 16 ? forms::kWhite : forms::kGreen);
        }
}

// Viewing holds the file for reading only: a program that is being viewed still runs.
TEST_F(OpenFile, AViewedProgramCanStillBeRun) {
    const std::string program = tmp.file("prog");
    std::filesystem::copy_file("/bin/true", program);
    chmod(program.c_str(), 0755);
    start(program);
    ASSERT_EQ(st().FileName, program);
    // Not marked read-only although it is held for reading: the flag tells whether the file may be
    // written, not how it is open now.
    EXPECT_FALSE(st().ReadOnly);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. ETXTBSY means that some process holds the program open
        // for writing, and it gets its own exit code so the failure message tells it from other
        // causes. _exit keeps the child from running the test program's exit handlers.
        _exit(errno == ETXTBSY ? 26 : 127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
}

// What a killed run left beside the file: an unfinished new file is removed with a
// notice, a complete one is offered (OK restores it, Cancel removes it), and what the
// program did not make stays.
TEST_F(OpenFile, LeftoversOfAKilledRunAreOfferedOrRemoved) {
    const std::string path = writeFile(tmp.file("data.bin"), "half written");
    // Writes a file under the name a killed run would have left. Whether the content is complete
    // is told by the name alone, and each call takes a new token.
    const auto leftover = [&](bool complete, const std::string& content) {
        return writeFile(tmp.dir() + files::TemporaryName("data.bin",
                                                          files::NewTemporaryToken("data.bin"),
                                                          complete, 255),
                         content);
    };
    // Complete, but named for other.bin, so opening data.bin must neither offer nor remove it.
    const std::string others = writeFile(
        tmp.dir() + files::TemporaryName("other.bin", files::NewTemporaryToken("other.bin"), true,
                                         255),
        "not ours");
    for (int answer : {vbOK, vbCancel}) {
        SCOPED_TRACE(answer);
        // Written anew each round, since the OK round leaves "new content" in it.
        writeFile(path, "half written");
        const std::string unfinished = leftover(false, "new con");
        const std::string complete = leftover(true, "new content");
        ui.messages.clear();
        // Taken in the order of the messages: the first OK closes the notice, the second entry
        // answers the offer.
        ui.answers = {vbOK, answer};
        start(path);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_NE(ui.messages[0].prompt.find("unfinished"), std::string::npos);
        EXPECT_NE(ui.messages[0].prompt.find(unfinished), std::string::npos);
        EXPECT_NE(ui.messages[1].prompt.find(complete), std::string::npos);
        EXPECT_EQ(ui.messages[1].style, vbOKCancel | vbQuestion);
        EXPECT_EQ(readFile(path), answer == vbOK ? "new content" : "half written");
        // 11 bytes of "new content" or 12 of "half written": the editor must have opened the file
        // after the restore, not before it.
        EXPECT_EQ(st().FileLength, answer == vbOK ? 11 : 12);
        EXPECT_FALSE(std::filesystem::exists(unfinished));
        EXPECT_FALSE(std::filesystem::exists(complete));
        EXPECT_EQ(readFile(others), "not ours");
    }
}

// Another user's leftover beside the file (the user opened a file of theirs they may
// write, which was rewritten in place) is named in a notice and never touched.
TEST_F(OpenFile, AnotherUsersLeftoverIsNamedAndNotTouched) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::string path = writeFile(tmp.file("data.bin"), "mixed");
    const std::string theirs =
        writeFile(tmp.dir() + files::TemporaryName("data.bin", files::NewTemporaryToken("data.bin"),
                                                   files::TemporaryState::Copying, 255),
                  "their new content");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    // Only one message is expected. The second OK is there so that an offer, if one were made,
    // would be accepted and change the contents compared below.
    ui.answers = {vbOK, vbOK};
    start(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("another user"), std::string::npos)
        << ui.messages[0].prompt;
    EXPECT_NE(ui.messages[0].prompt.find(theirs), std::string::npos);
    // A plain notice with no Cancel: the user is given nothing to decide about a file that is not
    // theirs.
    EXPECT_EQ(ui.messages[0].style, vbOKOnly | vbInformation);
    EXPECT_EQ(readFile(path), "mixed");
    EXPECT_EQ(readFile(theirs), "their new content");
}

}  // namespace
}  // namespace vt::test

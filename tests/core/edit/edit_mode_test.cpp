#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "convert/ansi.h"
#include "convert/convert.h"
#include "core/own_process.h"
#include "core/test_support.h"
#include "files/fault_injection.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using namespace forms;
using forms::typeText;

/// The first offset at which the two byte runs differ (in length or content), or -1.
std::int64_t firstDifference(const std::string& a, const std::string& b) {
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end()) return -1;
    return ia - a.begin();
}

/// A 10,000-byte file with the Chunk from 100 to 200, shown from offset 0.
struct EditMode : AppFixture {
    std::string path;
    std::string original;

    void SetUp() override { open(10000); }
    void open(std::int64_t length) {
        startWith(length);
        path = tmp.file("data.bin");
        original = patternBytes(length);
        if (length > 200) {
            st().MarkStart = 100;
            st().MarkEnd = 200;
        }
        f().RefreshShowWindow();
    }
    /// Enters edit mode on the cell of a double click or right click.
    void enterAt(int row, int col) {
        f().MSrow = row;
        f().MScol = col;
        f().popedit.choose();
    }
    /// Types the characters into the grid; "\r" is Enter.
    void type(const std::string& keys) {
        for (char c : keys) pressChar(f(), f().tabe, static_cast<unsigned char>(c));
    }
    /// Puts the original bytes back, as another program would, and opens the file anew.
    void restore() {
        writeFile(path, original);
        ASSERT_TRUE(f().TryOpenFile(path));
        f().RefreshShowWindow();
    }
    void save(int answer) {
        ui.answers.push_back(answer);
        f().edit.fireClick();
    }
    bool editing() const { return app->f.edit.caption() == "Save"; }
    Grid& g() { return f().tabe; }
};

TEST_F(EditMode, TypingIntoNumberCells) {
    struct Case {
        bool hex;
        const char* keys;
        const char* cell;  // text of the number cell afterwards; null: as drawn
        int byte;          // the byte saved; -1: unchanged
        bool moved;        // the cursor went on to offset 101
    };
    const Case cases[] = {
        {true, "41", "41", 0x41, true},   {true, "4", "4", 0x04, false},
        {true, "4\r", "4", 0x04, true},   {true, "ff", "FF", 0xFF, true},
        {true, "G", nullptr, -1, false},  {true, "aGz7", "A7", 0xA7, true},
        {true, "\r", nullptr, -1, true},  {true, "!", nullptr, -1, false},
        {true, "(", nullptr, -1, false},  {false, "300", "255", 255, true},
        {false, "7\r", "7", 7, true},     {false, "12", "12", 12, false},
        {false, "042", "042", 42, true},  {false, "A1b2#3", "123", 123, true},
        {false, "\r", nullptr, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.hex ? "hex " : "dec ") << c.keys);
        (c.hex ? f().hexop : f().decop).setValue(true);
        enterAt(6, 5);  // offset 100
        ASSERT_TRUE(editing());
        type(c.keys);
        const int byte = c.byte >= 0 ? c.byte : patternByte(100);
        EXPECT_EQ(g().textMatrix(6, 5), c.cell  ? std::string(c.cell)
                                        : c.hex ? convert::Hex2(byte)
                                                : std::to_string(byte));
        EXPECT_EQ(g().col(), c.moved ? 6 : 5);
        EXPECT_EQ(g().row(), 6);
        if (c.moved) {
            EXPECT_EQ(g().textMatrix(6, 21),
                      convert::AnsiCharToUtf8(static_cast<unsigned char>(byte)));
        }
        save(vbOK);
        EXPECT_FALSE(editing());
        std::string expected = original;
        expected[100] = static_cast<char>(byte);
        EXPECT_EQ(firstDifference(readFile(path), expected), -1);
        restore();
    }
}

TEST_F(EditMode, TypingIntoCharacterCells) {
    for (bool hex : {true, false}) {
        SCOPED_TRACE(hex);
        (hex ? f().hexop : f().decop).setValue(true);
        enterAt(12, 25);  // character cell of offset 200
        type("Z\r");
        EXPECT_EQ(g().textMatrix(12, 9), hex ? "5A" : "90");
        EXPECT_EQ(g().textMatrix(12, 25), "Z");
        EXPECT_EQ(g().textMatrix(12, 10), hex ? "0D" : "13");  // Enter is a byte here
        EXPECT_EQ(g().row(), 12);
        EXPECT_EQ(g().col(), 27);
        save(vbOK);
        std::string expected = original;
        expected[200] = 'Z';
        expected[201] = '\r';
        EXPECT_EQ(firstDifference(readFile(path), expected), -1);
        restore();
    }
}

TEST_F(EditMode, CursorColoursAndTypedPairsTurnRed) {
    enterAt(6, 5);
    EXPECT_EQ(g().cellBack(6, 5), kGreen);
    EXPECT_EQ(g().cellBack(6, 21), kWhite);
    type("41");
    EXPECT_EQ(g().cellBack(6, 5), kRed);
    EXPECT_EQ(g().cellBack(6, 21), kRed);
    EXPECT_EQ(g().cellBack(6, 6), kGreen);
    EXPECT_EQ(g().cellBack(6, 22), kWhite);
    // The grid's own navigation keeps a partly typed cell as typed; it turns red.
    type("7");
    g().setRow(7);
    EXPECT_EQ(g().textMatrix(6, 6), "7");
    EXPECT_EQ(g().cellBack(6, 6), kRed);
    EXPECT_EQ(g().cellBack(7, 6), kGreen);
    // Leaving an untouched pair gives it its normal colours.
    g().setCol(8);
    EXPECT_EQ(g().cellBack(7, 6), kWhite);
    EXPECT_EQ(g().cellBack(7, 22), kGreen);
    EXPECT_EQ(f().KCount, 0);

    f().Cancel.fireClick();
    // Leaving edit mode leaves no edit colour behind; the marks are coloured again.
    for (int r = 0; r < 32; ++r) {
        for (int c = 1; c <= 16; ++c) {
            const Colour number = g().cellBack(r, c), character = g().cellBack(r, c + 16);
            EXPECT_TRUE(number != kGreen && number != kRed) << r << "," << c;
            EXPECT_TRUE(character != kWhite && character != kRed) << r << "," << c;
        }
    }
    EXPECT_EQ(g().cellBack(6, 5), kYellow);    // Mark Start, under the first cursor
    EXPECT_EQ(g().cellBack(12, 9), kMagenta);  // Mark End
}

TEST_F(EditMode, CursorStaysInsideTheFile) {
    struct Case {
        std::int64_t length;
        int row, col;      // cell chosen
        int toRow, toCol;  // where the cursor ends
    };
    const Case cases[] = {
        {300, 31, 1, 18, 12},   // offset 299 is row 18, byte column 11
        {300, 31, 17, 18, 28},  // the same in the character half
        {300, 18, 13, 18, 12},   {300, 18, 12, 18, 12}, {1, 5, 9, 0, 1},
        {10000, 31, 32, 31, 32}, {10000, 40, 0, 31, 1},  // a double click outside the data cells
        {10000, -3, 33, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " r" << c.row << " c" << c.col);
        open(c.length);
        enterAt(c.row, c.col);
        EXPECT_EQ(g().row(), c.toRow);
        EXPECT_EQ(g().col(), c.toCol);
        EXPECT_EQ(g().cellBack(c.toRow, c.toCol <= 16 ? c.toCol : c.toCol - 16), kGreen);
        // Completing the file's last byte keeps the cursor on it.
        if (c.length < 512) {
            type(c.toCol <= 16 ? "00" : "x");
            EXPECT_EQ(g().row(), c.toRow);
            EXPECT_EQ(g().col(), c.toCol);
        }
        f().Cancel.fireClick();
    }
}

TEST_F(EditMode, CompletingTheWindowsLastByteWrapsToItsFirst) {
    enterAt(31, 16);
    type("00");
    EXPECT_EQ(g().row(), 0);
    EXPECT_EQ(g().col(), 1);
    g().setCol(32);
    g().setRow(31);
    type("q");
    EXPECT_EQ(g().row(), 0);
    EXPECT_EQ(g().col(), 17);
}

TEST_F(EditMode, SaveAsksAndWritesEveryShownByteInPlace) {
    st().ShowStart = 4096;
    f().RefreshShowWindow();
    f().edit.fireClick();  // the button starts at the top left cell
    ASSERT_TRUE(editing());
    EXPECT_EQ(g().row(), 0);
    EXPECT_EQ(g().col(), 1);
    type("0102");
    g().setCol(32);
    g().setRow(31);
    type("!");
    save(vbOK);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].prompt, "Are you sure you want to save changes ?");
    EXPECT_EQ(ui.messages[0].style, vbOKCancel);
    std::string expected = original;
    expected[4096] = 1;
    expected[4097] = 2;
    expected[4096 + 511] = '!';
    EXPECT_EQ(firstDifference(readFile(path), expected), -1);
    EXPECT_EQ(g().textMatrix(0, 1), "01");
    EXPECT_EQ(f().edit.caption(), "Edit");
    EXPECT_FALSE(st().InputPending);
    EXPECT_FALSE(g().enabled());
}

TEST_F(EditMode, BytesGoBackWhereTheyWereShownAfterAJumpThatDrewNothing) {
    // Typing in a box freezes the grid; Goto Start then moves ShowStart unseen.
    typeText(f(), f().Dstart, "4096");
    f().Gstart.fireClick();
    ASSERT_EQ(st().ShowStart, 100);
    enterAt(0, 1);
    EXPECT_EQ(g().textMatrix(0, 0), "00000064");  // the grid shows the window it edits
    type("41");
    save(vbOK);
    std::string expected = original;
    expected[100] = 0x41;
    EXPECT_EQ(firstDifference(readFile(path), expected), -1);
}

TEST_F(EditMode, AnsweringCancelOrPressingCancelLeavesTheFileUntouched) {
    for (bool viaButton : {false, true}) {
        SCOPED_TRACE(viaButton);
        enterAt(6, 5);
        type("4142");
        if (viaButton) {
            f().Cancel.fireClick();
        } else {
            save(vbCancel);
        }
        EXPECT_EQ(firstDifference(readFile(path), original), -1);
        EXPECT_FALSE(editing());
        EXPECT_FALSE(st().InputPending);
        EXPECT_EQ(g().textMatrix(6, 5), convert::Hex2(patternByte(100)));  // redrawn
    }
}

TEST_F(EditMode, TheNextEditDoesNotPaintThePairTypedIntoBeforeRed) {
    for (int how : {0, 1, 2}) {  // Save answered OK, Save answered Cancel, Cancel
        SCOPED_TRACE(how);
        enterAt(2, 5);
        type("4");  // half a byte: the pair counts as typed into
        if (how == 2)
            f().Cancel.fireClick();
        else
            save(how == 0 ? vbOK : vbCancel);
        ASSERT_FALSE(editing());
        EXPECT_FALSE(f().CHanged);
        enterAt(10, 5);
        EXPECT_EQ(g().cellBack(2, 5), kWhite);
        EXPECT_EQ(g().cellBack(2, 21), kGreen);
        f().Cancel.fireClick();
    }
}

TEST_F(EditMode, EditModeDisablesTheWindowButItsOwnControls) {
    enterAt(0, 1);
    // The Edit menu stays for the undo of typing; its entries wait for something to undo.
    // The Data Inspector reads and types the cells.
    const std::set<std::string> open = {"tabe",     "edit",      "Cancel",
                                        "Menuedit", "Menutools", "menuinspector"};
    for (Control* c : f().controls())
        EXPECT_EQ(c->enabled(), open.count(c->name()) > 0) << c->name();
    EXPECT_TRUE(g().hasFocus());
    EXPECT_TRUE(st().InputPending);

    // The window is frozen: neither drops nor refreshes change the grid.
    std::string other = writeFile(tmp.file("other.bin"), patternBytes(600));
    f().dropFiles({other});
    EXPECT_EQ(st().FileName, path);
    f().Cancel.fireClick();

    // Commands not in the program yet stay disabled; the scroll timer stays off.
    const std::set<std::string> closed = {"tabe", "TimVSCR", "menuundo", "menuredo"};
    for (Control* c : f().controls())
        EXPECT_EQ(c->enabled(), closed.count(c->name()) == 0) << c->name();
    EXPECT_TRUE(f().Dstart.hasFocus());
    f().dropFiles({other});
    EXPECT_EQ(st().FileName, other);
}

TEST_F(EditMode, DisplayBaseStaysWhileEditing) {
    f().decop.setValue(true);
    enterAt(0, 1);
    EXPECT_FALSE(st().DisplayHex);
    EXPECT_TRUE(f().decop.value());
    f().Cancel.fireClick();
    EXPECT_FALSE(st().DisplayHex);
    EXPECT_EQ(g().textMatrix(0, 0), "0");
}

TEST_F(EditMode, NoEditWhileTheProgramIsBusy) {
    {
        App::LongOperation busy(*app);
        enterAt(0, 1);
    }
    EXPECT_FALSE(editing());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(f().Dstart.enabled());
}

/// Changes another program makes to the open file, and what the refusal then says.
struct OutsideChange {
    const char* name;
    void (*make)(const std::string& path, const std::string& other);
    const char* says;
    bool inPlace;              // the name still leads to the file opened
    std::int64_t lengthAfter;  // -1: no file is left under the name
};

/// Moves the modification time on, as a later write would: within one tick of the
/// system's clock a write may leave it as it was.
void touchLater(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
}

const OutsideChange kOutsideChanges[] = {
    {"removed", [](const std::string& p, const std::string&) { std::filesystem::remove(p); },
     "can no longer be found", false, -1},
    {"cut", [](const std::string& p, const std::string&) { std::filesystem::resize_file(p, 50); },
     "it now holds 50 bytes instead of 10.000", true, 50},
    {"replaced by a rename with a file of the same length",
     [](const std::string& p, const std::string& other) {
         writeFile(p + ".part", other);
         std::filesystem::rename(p + ".part", p);
     },
     "another file now has its name", false, 10000},
    {"rewritten in place, same length",
     [](const std::string& p, const std::string& other) {
         writeFile(p, other);
         touchLater(p);
     },
     "changed on disk", true, 10000},
};

TEST_F(EditMode, OutsideChangesRefuseEditAndSaveWriteNothingAndShowTheFileAsItNowIs) {
    const std::string other(10000, '\x5A');
    for (const OutsideChange& change : kOutsideChanges) {
        for (bool atSave : {false, true}) {
            SCOPED_TRACE(testing::Message() << change.name << (atSave ? ", at Save" : ", at Edit"));
            restore();
            // A second name keeps the opened file reachable once its name is taken.
            const std::string opened = tmp.file("opened.bin");
            std::filesystem::remove(opened);
            std::filesystem::create_hard_link(path, opened);
            ASSERT_TRUE(f().TryOpenFile(path));  // a new link is a change of the file's status
            ui.messages.clear();
            if (atSave) {
                enterAt(0, 1);
                ASSERT_TRUE(editing());
                type("41");
                change.make(path, other);
                save(vbOK);
            } else {
                change.make(path, other);
                enterAt(0, 1);
            }
            EXPECT_FALSE(editing());
            ASSERT_EQ(ui.messages.size(), atSave ? 2u : 1u);
            const std::string& said = ui.messages.back().prompt;
            EXPECT_NE(said.find(change.says), std::string::npos) << said;
            EXPECT_NE(said.find(atSave ? "No byte was written" : "Edit mode was not started"),
                      std::string::npos)
                << said;
            // Not a byte went anywhere: not into the file opened, not into its successor.
            const std::string now = change.lengthAfter == 50 ? original.substr(0, 50) : other;
            EXPECT_EQ(firstDifference(readFile(opened), change.inPlace ? now : original), -1);
            if (change.lengthAfter < 0) continue;
            EXPECT_EQ(firstDifference(readFile(path), now), -1);
            // The window shows the file as it now is.
            EXPECT_EQ(st().FileLength, change.lengthAfter);
            EXPECT_NE(f().caption().find("Bytes = " + convert::DottedNumber(change.lengthAfter)),
                      std::string::npos)
                << f().caption();
            EXPECT_EQ(g().textMatrix(0, 1), convert::Hex2(static_cast<unsigned char>(now[0])));
            EXPECT_TRUE(f().Dstart.enabled());
        }
    }
}

// The name taken by another file between Save's check and its opening the file for
// writing: the file it opens is not the one shown, and neither file gets a byte.
TEST_F(EditMode, AFileSwappedJustBeforeSaveOpensItIsRefusedAndUntouched) {
    const std::string opened = tmp.file("opened.bin");
    std::filesystem::create_hard_link(path, opened);
    restore();
    const std::string other(10000, '\x5A');
    writeFile(tmp.file("other.bin"), other);
    enterAt(0, 1);
    ASSERT_TRUE(editing());
    type("41");
    ui.messages.clear();
    bool swapped = false;
    files::faults::Observe([&](files::faults::Call call) {
        if (call != files::faults::Call::Open || swapped) return;
        swapped = true;
        std::filesystem::rename(tmp.file("other.bin"), path);
    });
    save(vbOK);
    files::faults::Observe(nullptr);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(firstDifference(readFile(opened), original), -1);
    EXPECT_EQ(firstDifference(readFile(path), other), -1);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].prompt.find("Another file now has the name " + path),
              std::string::npos)
        << ui.messages[1].prompt;
    EXPECT_NE(ui.messages[1].prompt.find("No byte was written"), std::string::npos);
}

TEST_F(EditMode, AFileThatMayOnlyBeReadIsRefusedWithOneMessage) {
    const auto saysReadOnly = [&] {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].prompt,
                  "The file is read-only: it can be viewed, but not changed.\r\n" + path);
        EXPECT_FALSE(editing());
        EXPECT_TRUE(f().Dstart.enabled());
        ui.messages.clear();
    };
    RunAsUser(tmp.dir(), [&] {
        // Opened read-only: each way into edit mode is refused.
        chmod(path.c_str(), 0444);
        ASSERT_TRUE(f().TryOpenFile(path));
        ASSERT_TRUE(st().ReadOnly);
        ui.messages.clear();
        f().edit.fireClick();
        saysReadOnly();
        enterAt(3, 20);
        saysReadOnly();
        f().fireDblClick();
        saysReadOnly();

        // Made read-only while shown: found before edit mode starts, and shown so.
        chmod(path.c_str(), 0644);
        ASSERT_TRUE(f().TryOpenFile(path));
        chmod(path.c_str(), 0444);
        enterAt(0, 1);
        saysReadOnly();
        EXPECT_TRUE(st().ReadOnly);
        EXPECT_NE(f().caption().find("data.bin [read-only]"), std::string::npos);

        // Made read-only during edit mode: Save writes nothing.
        chmod(path.c_str(), 0644);
        ASSERT_TRUE(f().TryOpenFile(path));
        enterAt(0, 1);
        type("41");
        chmod(path.c_str(), 0444);
        ui.answers.push_back(vbOK);
        f().edit.fireClick();
        ASSERT_EQ(ui.messages.size(), 2u);
        ui.messages.erase(ui.messages.begin());
        saysReadOnly();
        EXPECT_EQ(firstDifference(readFile(path), original), -1);
    });
}

TEST_F(EditMode, AWriteErrorTheSystemReportsLateIsAFailureNotASave) {
    enterAt(0, 1);
    type("41");
    {
        files::faults::Scoped fault(files::faults::Call::Flush, 1, files::faults::Cause::IoError);
        save(vbOK);
        EXPECT_TRUE(files::faults::Fired());
    }
    ASSERT_EQ(ui.messages.size(), 2u);
    const std::string& said = ui.messages[1].prompt;
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
    EXPECT_NE(said.find("Input/output error"), std::string::npos) << said;
    EXPECT_NE(said.find("may be lost"), std::string::npos) << said;
    EXPECT_FALSE(editing());
    // Our own writes are no change made by another program.
    ui.messages.clear();
    enterAt(0, 1);
    EXPECT_TRUE(editing());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditMode, AFileSizeLimitIsReportedAsSuchAndExitStillSavesTheSettings) {
    // Writes at offset 8192 and on pass a limit of 4096 bytes; the settings are smaller.
    ExpectPassesInOwnProcess(
        [&] {
            typeText(f(), f().Dstart, "8192");
            pressKey(f(), f().Dstart, vbKeyReturn);
            ASSERT_EQ(st().ShowStart, 8192);
            enterAt(0, 1);
            type("41");
            save(vbOK);
            ASSERT_EQ(ui.messages.size(), 2u);
            EXPECT_NE(ui.messages[1].prompt.find("larger than this system or account allows"),
                      std::string::npos)
                << ui.messages[1].prompt;
            EXPECT_NE(ui.messages[1].prompt.find("No byte was written."), std::string::npos);
            EXPECT_FALSE(editing());
            f().MenuExit.choose();
            EXPECT_EQ(ui.messages.size(), 2u);
            EXPECT_TRUE(app->ended());
            EXPECT_EQ(readFile(tmp.file("vantrope.cfg")),
                      "#TRUE#,4,\"" + st().CurrentDir + "\"\r\n");
        },
        [] {
            const rlimit limit{4096, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        });
    EXPECT_EQ(firstDifference(readFile(path), original), -1);
}

TEST_F(EditMode, EmptyFileOrNoFileHasNothingToEdit) {
    open(0);
    enterAt(0, 1);
    EXPECT_FALSE(editing());
    EXPECT_EQ(ui.messages.size(), 1u);

    start();  // no file: the Open dialog's turn, edit does nothing
    ui.messages.clear();
    f().edit.fireClick();
    EXPECT_FALSE(editing());
    EXPECT_TRUE(ui.messages.empty());
}

// Fewer than 512 bytes shown (a short file, or the end of a long one): Save writes
// back exactly those, never a byte past the end of the file.
TEST_F(EditMode, SaveInAShortWindowWritesNoBytePastTheEnd) {
    for (const std::int64_t length : {1, 2, 100, 511, 10000}) {
        SCOPED_TRACE(length);
        open(length);
        if (length == 10000) {
            st().ShowStart = 9700;  // the last 300 bytes
            f().RefreshShowWindow();
        }
        const std::int64_t last = length - 1 - st().ShowStart;  // the last byte shown
        enterAt(static_cast<int>(last / 16), static_cast<int>(last % 16) + 1);
        type("41");
        save(vbOK);
        EXPECT_FALSE(editing());
        std::string expected = original;
        expected.back() = 'A';
        EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(length));
        EXPECT_TRUE(readFile(path) == expected);
        EXPECT_EQ(st().FileLength, length);
    }
}

// A program that is running cannot be written: Save says so and leaves it whole.
TEST_F(EditMode, SaveIntoARunningProgramSaysItIsBusy) {
    const std::string program = tmp.file("sleeper");
    std::filesystem::copy_file("/bin/sleep", program);
    chmod(program.c_str(), 0755);
    const std::string before = readFile(program);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The program is running once its file can no longer be opened for writing.
    for (int i = 0; i < 500 && access(program.c_str(), W_OK) == 0; ++i) usleep(2000);
    ASSERT_TRUE(f().TryOpenFile(program));
    f().RefreshShowWindow();
    enterAt(0, 1);
    type("41");
    ui.messages.clear();
    save(vbOK);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].prompt.find("in use by the system (Text file busy)"),
              std::string::npos)
        << ui.messages[1].prompt;
    EXPECT_NE(ui.messages[1].prompt.find("No byte was written."), std::string::npos);
    EXPECT_FALSE(editing());
    EXPECT_TRUE(readFile(program) == before);
}

}  // namespace
}  // namespace vt::test

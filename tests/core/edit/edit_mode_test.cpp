#include <algorithm>
#include <filesystem>
#include <set>

#include "convert/ansi.h"
#include "convert/convert.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using namespace forms;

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
        writeFile(path, original);
        f().RefreshShowWindow();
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
        writeFile(path, original);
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
    const std::set<std::string> open = {"tabe", "edit", "Cancel"};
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
    const std::set<std::string> closed = {"tabe", "TimVSCR"};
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

TEST_F(EditMode, NoEditWithoutAWritableFileOrABusyProgram) {
    // A file removed since it was opened is refused before anything is typed.
    std::filesystem::remove(path);
    enterAt(0, 1);
    EXPECT_FALSE(editing());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("cannot be edited"), std::string::npos);
    writeFile(path, original);
    // So is one that changed length on disk.
    ui.messages.clear();
    std::filesystem::resize_file(path, 50);
    enterAt(0, 1);
    EXPECT_FALSE(editing());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].prompt.find("changed on disk"), std::string::npos);
    writeFile(path, original);

    ui.messages.clear();
    {
        App::LongOperation busy(*app);
        enterAt(0, 1);
    }
    EXPECT_FALSE(editing());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(f().Dstart.enabled());
}

TEST_F(EditMode, FileRemovedBeforeSaveIsReportedNotClaimed) {
    enterAt(0, 1);
    type("41");
    std::filesystem::remove(path);
    save(vbOK);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].prompt.find("could not be saved"), std::string::npos);
    EXPECT_NE(ui.messages[1].prompt.find("No byte was written."), std::string::npos);
    EXPECT_FALSE(editing());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EditMode, FileThatChangedLengthBeforeSaveIsNotWrittenOrRegrown) {
    enterAt(0, 1);
    type("41");
    std::filesystem::resize_file(path, 50);
    save(vbOK);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].prompt.find("could not be saved"), std::string::npos);
    EXPECT_NE(ui.messages[1].prompt.find("No byte was written."), std::string::npos);
    EXPECT_FALSE(editing());
    EXPECT_EQ(readFile(path), original.substr(0, 50));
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

}  // namespace
}  // namespace vt::test

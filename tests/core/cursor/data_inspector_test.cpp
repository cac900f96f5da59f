#include "cursor/data_inspector.h"

#include "core/test_support.h"
#include "cursor/inspector_values.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using namespace forms;
using R = cursor::InspectorRow;

/// A 10,000-byte file with 01 02 .. 08 at offset 100 and FF FF FF FF at 512, shown
/// from offset 0.
struct DataInspectorTest : AppFixture {
    std::string path, original;

    void SetUp() override { open(10000); }
    void open(std::int64_t length) {
        original = patternBytes(length);
        if (length > 520) {
            original.replace(100, 8, "\x01\x02\x03\x04\x05\x06\x07\x08");
            original.replace(512, 4, "\xff\xff\xff\xff");
        }
        path = writeFile(tmp.file("data.bin"), original);
        start(path);
    }
    DataInspector& di() { return app->inspector; }
    std::string value(R row) { return di().Values.value(static_cast<int>(row)); }
    void enterValue(R row, const std::string& text) {
        di().Values.enterValue(static_cast<int>(row), text);
    }
    /// Edit mode with the cursor on the byte at window position pos.
    void editAt(int pos) {
        f().MSrow = pos / 16;
        f().MScol = pos % 16 + 1;
        f().popedit.choose();
        ASSERT_EQ(f().edit.caption(), "Save");
    }
};

TEST_F(DataInspectorTest, ReadsAtTheShowWindowStartOrTheFirstSelectedByteAndFollows) {
    EXPECT_FALSE(di().visible());
    EXPECT_EQ(value(R::Unsigned8), "");  // hidden, it reads nothing
    f().menuinspector.choose();
    ASSERT_TRUE(di().visible());
    EXPECT_EQ(di().caption(), "Data Inspector");
    EXPECT_EQ(value(R::Binary), "00000000");
    EXPECT_EQ(di().StartLabel.caption(), "Start: 00000000 (0)");
    EXPECT_EQ(di().LengthLabel.caption(), "Length: 00000000 (0)");

    st().SelStart = 100;
    st().SelLength = 3;
    f().RefreshShowWindow();
    EXPECT_EQ(value(R::Unsigned32), "67305985");  // 04030201
    EXPECT_EQ(di().StartLabel.caption(), "Start: 00000064 (100)");
    EXPECT_EQ(di().LengthLabel.caption(), "Length: 00000003 (3)");
    di().BigEndian.setValue(1);
    EXPECT_EQ(value(R::Unsigned32), "16909060");  // 01020304
    di().BigEndian.setValue(0);

    // No selection: a scroll to 512 moves what is read.
    st().SelLength = 0;
    typeText(f(), f().Dstart, "512");
    pressKey(f(), f().Dstart, vbKeyReturn);
    ASSERT_EQ(st().ShowStart, 512);
    EXPECT_EQ(value(R::Signed32), "-1");
    EXPECT_EQ(di().StartLabel.caption(), "Start: 00000200 (512)");

    // Near the end of the file the values that need more bytes are empty.
    st().SelStart = 9996;
    st().SelLength = 1;
    f().RefreshShowWindow();
    EXPECT_NE(value(R::Unsigned32), "");
    EXPECT_EQ(value(R::Signed64), "");
    EXPECT_EQ(value(R::Float64), "");
}

TEST_F(DataInspectorTest, CtrlCCopiesTheValueOfTheCurrentRow) {
    f().menuinspector.choose();
    st().SelStart = 100;
    st().SelLength = 1;
    f().RefreshShowWindow();
    di().Values.setCurrentRow(static_cast<int>(R::Unsigned16));
    pressKey(di(), di().Values, 'C', vbCtrlMask);
    EXPECT_EQ(ui.ClipboardText(), "513");
}

TEST_F(DataInspectorTest, InEditModeItReadsTheTypedCellsAtTheCursorAndStaysAvailable) {
    editAt(100);
    EXPECT_TRUE(f().Menutools.enabled());
    EXPECT_TRUE(f().menuinspector.enabled());
    EXPECT_FALSE(f().menuSJ.enabled());
    f().menuinspector.choose();
    EXPECT_TRUE(di().Values.editable());
    EXPECT_EQ(value(R::Unsigned8), "1");
    EXPECT_EQ(di().StartLabel.caption(), "Start: 00000064 (100)");

    pressChar(f(), f().tabe, '4');
    EXPECT_EQ(value(R::Unsigned8), "4");  // a digit typed so far counts, as Save reads it
    pressChar(f(), f().tabe, '1');
    EXPECT_EQ(value(R::Unsigned8), "2");  // the cursor moved on to 101
    f().tabe.setRowCol(6, 5);
    EXPECT_EQ(value(R::Unsigned8), "65");
    EXPECT_EQ(readFile(path), original);
}

TEST_F(DataInspectorTest, AValueTypedInEditModeIsTypedIntoTheCellsWithUndoThenSaved) {
    for (bool hex : {true, false}) {
        SCOPED_TRACE(hex ? "hex" : "decimal");
        (hex ? f().hexop : f().decop).setValue(true);
        editAt(100);
        f().menuinspector.choose();
        enterValue(R::Signed16, "-2");
        EXPECT_TRUE(ui.messages.empty());
        Grid& g = f().tabe;
        EXPECT_EQ(g.textMatrix(6, 5), hex ? "FE" : "254");
        EXPECT_EQ(g.textMatrix(6, 6), hex ? "FF" : "255");
        EXPECT_EQ(g.cellBack(6, 5), kGreen);  // the cursor stays on the value
        EXPECT_EQ(g.cellBack(6, 6), kRed);
        EXPECT_EQ(g.cellBack(6, 22), kRed);
        EXPECT_EQ(value(R::Unsigned16), "65534");

        // One typing step: undo takes both bytes back, redo brings them again.
        f().menuundo.choose();
        EXPECT_EQ(g.textMatrix(6, 6), hex ? "02" : "2");
        EXPECT_EQ(g.cellBack(6, 6), kWhite);
        EXPECT_EQ(value(R::Unsigned16), "513");
        f().menuredo.choose();
        EXPECT_EQ(value(R::Unsigned16), "65534");

        // Leaving the cursor's pair turns it red, as a typed one.
        g.setRowCol(7, 1);
        EXPECT_EQ(g.cellBack(6, 5), kRed);
        ui.answers.push_back(vbOK);
        f().edit.fireClick();
        std::string expected = original;
        expected.replace(100, 2, "\xfe\xff");
        EXPECT_EQ(readFile(path), expected);
        EXPECT_FALSE(di().Values.editable());
        EXPECT_EQ(value(R::Unsigned8), "0");  // at the Show Window's start, the cursor gone
        writeFile(path, original);
        ASSERT_TRUE(f().TryOpenFile(path));
        f().RefreshShowWindow();
        ui.messages.clear();
    }
}

TEST_F(DataInspectorTest, CancelDropsATypedValue) {
    editAt(100);
    f().menuinspector.choose();
    di().BigEndian.setValue(1);
    enterValue(R::Float32, "inf");
    EXPECT_EQ(f().tabe.textMatrix(6, 5), "7F");
    EXPECT_EQ(value(R::Float32), "inf");
    f().Cancel.fireClick();
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(value(R::Unsigned8), "0");  // the file at the Show Window's start again
    EXPECT_FALSE(di().Values.editable());
    // In view mode nothing typed into a row is taken.
    enterValue(R::Unsigned8, "7");
    EXPECT_EQ(f().tabe.textMatrix(0, 1), "00");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DataInspectorTest, ValuesOutOfRangeOrOutsideTheShownBytesAreRefused) {
    struct Refusal {
        std::int64_t length;
        int pos;
        R row;
        const char* text;
        const char* message;
    };
    const Refusal refusals[] = {
        {10000, 100, R::Signed8, "200",
         "Signed 8-bit takes a whole number from -128 to 127. No byte was changed."},
        {10000, 508, R::Signed64, "1",
         "Signed 64-bit needs the 8 bytes from 000001FC to 00000203, but edit mode can type "
         "over only the shown bytes, 00000000 to 000001FF. No byte was changed."},
        {300, 299, R::Unsigned16, "1",
         "Unsigned 16-bit needs the 2 bytes from 0000012B to 0000012C, but edit mode can type "
         "over only the shown bytes, 00000000 to 0000012B. No byte was changed."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text);
        open(r.length);
        editAt(r.pos);
        f().menuinspector.choose();
        const std::string before = value(r.row);
        ui.messages.clear();
        enterValue(r.row, r.text);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].prompt, r.message);
        EXPECT_EQ(value(r.row), before);
        EXPECT_FALSE(f().menuundo.enabled());  // nothing was typed
        f().Cancel.fireClick();
        EXPECT_EQ(readFile(path), original);
    }
    // The last four shown bytes take a 32-bit value.
    open(10000);
    editAt(508);
    f().menuinspector.choose();
    enterValue(R::Unsigned32, "4294967295");
    EXPECT_EQ(f().tabe.textMatrix(31, 16), "FF");
}

}  // namespace
}  // namespace vt::test

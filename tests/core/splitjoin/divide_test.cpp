/*
 * Drives the split planner through its boxes, slider, up-down, presets and buttons, and checks
 * that they agree on one plan: a part size, a number of parts and the size of the last part. The
 * tests open the window from the Tools menu on a file of known length, then type, click or scroll
 * and read the plan back from CHsize, LAstsize, the texts and the graph. Typing and dragging only
 * show a size; Enter, a click or a release makes the plan. Several tests reset app between rounds,
 * so windows are fetched through it each time.
 */
#include "splitjoin/divide.h"

#include <functional>

#include "convert/convert.h"
#include "core/test_support.h"
#include "forms/keys.h"
#include "forms/typing.h"

namespace vt::test {
namespace {

using forms::vbKeyReturn;

struct DivideTest : AppFixture {
    // Fetched from app at each call, because some tests reset app and start it again; a reference
    // kept across the reset would refer to a destroyed window.
    Divide& d() { return app->divide; }
    /// Starts with a file of length bytes and opens the planner from the Tools menu.
    Divide& openOn(std::int64_t length) {
        startWith(length);
        f().menuSJ.choose();
        return d();
    }
    /// Replaces the box's text by typing it, then presses Enter.
    void enter(forms::TextBox& box, const std::string& text) {
        // typeText adds to the text already there, so the box is emptied first; without this,
        // typing 3 over 1000 would give 10003.
        box.setText("");
        forms::typeText(d(), box, text);
        forms::pressKey(d(), box, vbKeyReturn);
    }
    /// The end of the caption, from "Verified:".
    std::string verified() {
        const std::string& c = d().caption();
        return c.substr(c.find("Verified:"));
    }
};

TEST_F(DivideTest, OpensFromTheToolsMenuWithTheChunkAsPartSize) {
    startWith(1000);
    EXPECT_TRUE(f().menuSJ.enabled());
    st().MarkStart = 100;
    st().MarkEnd = 349;
    f().menuSJ.choose();
    EXPECT_TRUE(d().visible());
    // Both marks belong to the chunk: 349 - 100 + 1 = 250 bytes. The 1000 bytes then make 4 parts
    // with nothing left over.
    EXPECT_EQ(d().CHsize, 250);
    EXPECT_EQ(d().caption(), "Split and Join Tool - Filesize: 1000 - Verified:1000");
    EXPECT_EQ(d().DChsize.text(), "250");
    EXPECT_EQ(d().HCHsize.text(), "000000FA");
    EXPECT_EQ(d().NChunk.text(), "4");
    EXPECT_EQ(d().Dlast.text(), "0");
    EXPECT_EQ(d().Hlast.text(), "00000000");
    EXPECT_EQ(d().UDCh.value(), 4);
    EXPECT_EQ(d().UDCh.max(), 1000);
    EXPECT_EQ(d().Sly.max(), 1000);
    EXPECT_EQ(d().Sly.value(), 250);
    EXPECT_EQ(d().Sly.largeChange(), 32);
    // An exact division draws one box more than it has parts, here 5 for 4; with a remainder the
    // two numbers are equal, as for 10 bytes in parts of 3.
    EXPECT_EQ(d().graph.boxes().size(), 5u);
}

// A size is kept between 1 byte and the whole file: 0 and abc give 1, and hexadecimal 7D0, which
// is 2000, gives 1000 on a file of 1000 bytes. The rest goes into the last part: size 11 on 1000
// bytes makes 90 full parts and one of 10, so 91 in all. The 1457664-byte preset on 3000000 bytes
// leaves 3000000 - 2 * 1457664 = 84672.
TEST_F(DivideTest, EveryWayOfPlanningEndsInOnePlanInEveryBox) {
    const struct Case {
        const char* what;
        std::int64_t length;
        std::function<void(DivideTest&)> act;
        std::int64_t size, last;
        const char* parts;
        std::size_t boxes;
    } cases[] = {
        {"10 bytes in parts of 3", 10, [](DivideTest& t) { t.enter(t.d().DChsize, "3"); }, 3, 1,
         "4", 4},
        {"a part of the whole file", 1000, [](DivideTest& t) { t.enter(t.d().DChsize, "1000"); },
         1000, 0, "1", 2},
        {"5000 parts of 1 byte", 5000, [](DivideTest& t) { t.enter(t.d().DChsize, "1"); }, 1, 0,
         "5000", 1},
        {"0 in the decimal box", 1000, [](DivideTest& t) { t.enter(t.d().DChsize, "0"); }, 1, 0,
         "1000", 1001},
        {"abc in the decimal box", 1000, [](DivideTest& t) { t.enter(t.d().DChsize, "abc"); }, 1, 0,
         "1000", 1001},
        {"a fraction rounds to whole bytes", 1000,
         [](DivideTest& t) { t.enter(t.d().DChsize, "10.6"); }, 11, 10, "91", 91},
        {"more than the file", 1000, [](DivideTest& t) { t.enter(t.d().DChsize, "99999999999"); },
         1000, 0, "1", 2},
        {"7D0 in the hexadecimal box", 1000, [](DivideTest& t) { t.enter(t.d().HCHsize, "7D0"); },
         1000, 0, "1", 2},
        {"FFFF in the hexadecimal box", 70000,
         [](DivideTest& t) { t.enter(t.d().HCHsize, "FFFF"); }, 65535, 4465, "2", 2},
        {"no hexadecimal digits", 1000, [](DivideTest& t) { t.enter(t.d().HCHsize, "xyz"); }, 1, 0,
         "1000", 1001},
        {"3 parts of 1000 bytes", 1000, [](DivideTest& t) { t.enter(t.d().NChunk, "3"); }, 334, 332,
         "3", 3},
        {"3 parts of 10 bytes give 5", 10, [](DivideTest& t) { t.enter(t.d().NChunk, "3"); }, 2, 0,
         "5", 6},
        {"more parts than bytes", 100, [](DivideTest& t) { t.enter(t.d().NChunk, "500"); }, 1, 0,
         "100", 101},
        {"no number of parts", 100, [](DivideTest& t) { t.enter(t.d().NChunk, "none"); }, 100, 0,
         "1", 2},
        {"Floppy 720K on a smaller file", 500000, [](DivideTest& t) { t.d().Preset.clickItem(0); },
         500000, 0, "1", 2},
        {"Floppy 1,44M", 3000000, [](DivideTest& t) { t.d().Preset.clickItem(1); }, 1457664, 84672,
         "3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openOn(c.length);
        c.act(*this);
        EXPECT_EQ(d().CHsize, c.size);
        // The remainder is 0 when the division is exact, although the last part is then a full
        // one.
        EXPECT_EQ(d().LAstsize, c.last);
        EXPECT_EQ(d().DChsize.text(), std::to_string(c.size));
        EXPECT_EQ(d().HCHsize.text(), convert::Hex8(c.size));
        EXPECT_EQ(d().NChunk.text(), c.parts);
        EXPECT_EQ(d().UDCh.value(), std::stoi(c.parts));
        EXPECT_EQ(d().Dlast.text(), std::to_string(c.last));
        EXPECT_EQ(d().Hlast.text(), convert::Hex8(c.last));
        EXPECT_EQ(d().Sly.value(), c.size);
        // The number of boxes is listed apart from the number of parts, since 5000 parts are drawn
        // as a single box.
        EXPECT_EQ(d().graph.boxes().size(), c.boxes);
        // The verified total must come back to the file length whatever was typed, for example 3 *
        // 3 + 1 = 10.
        EXPECT_EQ(d().caption(), "Split and Join Tool - Filesize: " + std::to_string(c.length) +
                                     " - Verified:" + std::to_string(c.length));
        // Each case gets new windows, so a size or a text left by one plan cannot make the next
        // case pass.
        app.reset();
    }
}

TEST_F(DivideTest, TheGraphFillsTheFramedAreaInAlternateColours) {
    openOn(10);
    enter(d().DChsize, "3");
    const auto& boxes = d().graph.boxes();
    ASSERT_EQ(boxes.size(), 4u);
    // The drawing keeps a margin of 20 inside each edge of the graph. The first and last box must
    // touch those inner edges, so rounding of the widths may not leave a gap at the end.
    const double left = d().graph.left() + 20, right = d().graph.left() + d().graph.width() - 20;
    EXPECT_EQ(boxes.front().left, left);
    EXPECT_EQ(boxes.back().right, right);
    EXPECT_EQ(boxes.front().top, d().graph.top() + 20);
    EXPECT_EQ(boxes.front().bottom, d().graph.top() + d().graph.height() - 20);
    // The colour goes by the position of the box, even or odd, and not by its size.
    EXPECT_EQ(boxes[0].colour, 0x00FF00u);
    EXPECT_EQ(boxes[1].colour, 0xFF0000u);
    EXPECT_EQ(boxes[3].colour, 0xFF0000u);  // the 1-byte remainder follows in turn
}

TEST_F(DivideTest, TypingMirrorsIntoTheOtherBoxButPlansOnlyOnEnter) {
    openOn(1000);
    d().DChsize.setText("");
    forms::typeText(d(), d().DChsize, "12");
    EXPECT_EQ(d().HCHsize.text(), "0000000C");
    // Without a marked chunk the planner opens with the whole file as one part, and that plan
    // stands while 12 is only typed.
    EXPECT_EQ(d().CHsize, 1000);
    EXPECT_EQ(d().NChunk.text(), "1");
    // Any 64-bit size mirrors with all its digits; one past 2^63 - 1 mirrors nothing.
    forms::typeText(d(), d().DChsize, "345678901");
    // The box now holds 12345678901. Eight digits are the least that is shown, not a limit, so the
    // ninth hexadecimal digit must not be cut off.
    EXPECT_EQ(d().HCHsize.text(), "2DFDC1C35");
    forms::typeText(d(), d().DChsize, "000000000");
    // Nine more zeros make 12345678901000000000, above the largest 64-bit value of about 9.22 *
    // 10^18, so the other box is emptied and shows no wrapped number.
    EXPECT_EQ(d().HCHsize.text(), "");
    d().DChsize.setText("");
    forms::typeText(d(), d().DChsize, "-5");
    EXPECT_EQ(d().HCHsize.text(), "");
    forms::pressKey(d(), d().DChsize, vbKeyReturn);
    // A negative number has no mirror, but Enter still plans with it and raises it to the smallest
    // size, 1 byte.
    EXPECT_EQ(d().CHsize, 1);

    // In the hexadecimal box only the first change after a plan is mirrored.
    d().HCHsize.setText("");  // the first change
    forms::typeText(d(), d().HCHsize, "7D");
    // The decimal box still shows the 1 from the last plan; had the typing been mirrored, 7D would
    // have made it 125.
    EXPECT_EQ(d().DChsize.text(), "1");
    EXPECT_EQ(d().CHsize, 1);
    // A plan made elsewhere still shows in the hexadecimal box.
    enter(d().NChunk, "5");
    EXPECT_EQ(d().CHsize, 200);
    // 1000 / 5 = 200, which is C8 in hexadecimal.
    EXPECT_EQ(d().HCHsize.text(), "000000C8");
}

TEST_F(DivideTest, UpDownClicksStepTheNumberOfParts) {
    openOn(1000);
    enter(d().DChsize, "250");
    ASSERT_EQ(d().UDCh.value(), 4);
    d().UDCh.clickDown();
    // Three parts of 1000 bytes need the size rounded up: 334 + 334 + 332. With 333 a fourth part
    // of 1 byte would be left.
    EXPECT_EQ(d().CHsize, 334);
    EXPECT_EQ(d().NChunk.text(), "3");
    d().UDCh.clickUp();
    EXPECT_EQ(d().CHsize, 250);
    EXPECT_EQ(d().NChunk.text(), "4");
    EXPECT_GE(ui.doEventsCount, 2);
    // Down from a single part stays one part of the whole file.
    enter(d().DChsize, "1000");
    d().UDCh.clickDown();
    // The count may not drop to 0, which would leave no number to divide the file by.
    EXPECT_EQ(d().UDCh.value(), 1);
    EXPECT_EQ(d().CHsize, 1000);

    // 10 / 6 rounds to the current 2 bytes: the up click still takes one byte off.
    app.reset();
    openOn(10);
    enter(d().DChsize, "2");
    ASSERT_EQ(d().UDCh.value(), 5);
    d().UDCh.clickUp();
    EXPECT_EQ(d().CHsize, 1);
    EXPECT_EQ(d().NChunk.text(), "10");
    // At one part per byte the up click keeps 1 byte.
    d().UDCh.clickUp();
    EXPECT_EQ(d().CHsize, 1);
    EXPECT_EQ(d().caption(), "Split and Join Tool - Filesize: 10 - Verified:10");
}

// The arrow keys must give the same sizes as clicks on the up-down, 334 and then 250, so both ways
// of stepping share one rule.
TEST_F(DivideTest, ArrowKeysInTheNumberOfPartsClickTheUpDown) {
    openOn(1000);
    enter(d().DChsize, "250");
    d().NChunk.SetFocus();
    d().dispatchKeyDown(&d().NChunk, forms::vbKeyDown, 0);
    EXPECT_EQ(d().CHsize, 334);
    EXPECT_EQ(d().NChunk.text(), "3");
    d().dispatchKeyDown(&d().NChunk, forms::vbKeyUp, 0);
    EXPECT_EQ(d().CHsize, 250);
    EXPECT_EQ(d().NChunk.text(), "4");
}

TEST_F(DivideTest, TheSliderMovesTheSizeBoxesAndPlansOnRelease) {
    openOn(1000);
    d().Sly.userScroll(300);
    EXPECT_EQ(d().DChsize.text(), "300");
    EXPECT_EQ(d().HCHsize.text(), "0000012C");
    // While the thumb moves, the size boxes follow it but the plan and the number of parts stay.
    // The release further down makes the plan.
    EXPECT_EQ(d().CHsize, 1000);
    EXPECT_EQ(d().NChunk.text(), "1");
    d().Sly.fireMouseUp(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(d().CHsize, 300);
    // 1000 bytes in parts of 300 give three full parts and one of 100.
    EXPECT_EQ(d().NChunk.text(), "4");
    EXPECT_EQ(d().Dlast.text(), "100");
    // The keys plan on their release, and the thumb never reaches a size of nothing.
    d().Sly.userScroll(0);
    // A scroll to 0 is pushed back to 1, so the release that follows divides by 1 and plans 1000
    // parts.
    EXPECT_EQ(d().Sly.value(), 1);
    int key = forms::vbKeyLeft;
    d().Sly.KeyUp(key, 0);
    EXPECT_EQ(d().CHsize, 1);
    EXPECT_EQ(d().NChunk.text(), "1000");
}

TEST_F(DivideTest, PresetsAreFilledAtStartUpWithTheirSizes) {
    start();
    const std::vector<forms::ComboBox::Item> presets = {
        {"Floppy 720K", 730112}, {"Floppy 1,44M", 1457664},   {"Zip 100M", 100431872},
        {"Zip 250M", 256901120}, {"ISO1 CD 650M", 676331520}, {"ISO1 CD 700M", 735051776},
    };
    // The order counts as well as the sizes, since other tests choose a preset by its position in
    // the list.
    EXPECT_EQ(d().Preset.items(), presets);
    EXPECT_EQ(d().Preset.text(), "Some presets sizes");
}

TEST_F(DivideTest, ControlsCarryTheirCaptionsAndTooltips) {
    start();
    const struct {
        forms::Control* c;
        std::string text, tip;
    } expected[] = {
        {&d().Label1, "Part Size", "Requested or assigned part size"},
        {&d().Label2, "Decimal", ""},
        {&d().Label3, "Hex", ""},
        {&d().Label4, "Last - remainder", "If the division has remainder last part has this size"},
        {&d().Label5, "N. of parts", ""},
        {&d().DChsize, "dsize", "Type in the single part Max size (DEC) "},
        {&d().HCHsize, "Hexsize", "Type in the single part Max size (HEX) "},
        {&d().Dlast, "Last", "Shows the size of the last part (DEC)"},
        {&d().Hlast, "hexlast", "Shows the size of the last part (HEX)"},
        {&d().NChunk, "n.", "Select the desired number of parts"},
        {&d().UDCh, "", "Click to select the number of parts"},
        {&d().Preset, "Some presets sizes", "Presets of some useful partsizes"},
        {&d().Sly, "", "Drag to select part size, the graphic shows the division"},
        {&d().Split, "Split", "Split current file in selected parts"},
        {&d().Join, "Join", "Join existing files"},
        {&d().Cancel, "Cancel", "Exit Split & Join Tool"},
    };
    for (const auto& e : expected) {
        // The text stays empty for a control that is none of the four types below, which is what
        // the table expects of the up-down and the slider.
        std::string text;
        if (auto* box = dynamic_cast<forms::TextBox*>(e.c)) text = box->text();
        if (auto* label = dynamic_cast<forms::Label*>(e.c)) text = label->caption();
        if (auto* button = dynamic_cast<forms::CommandButton*>(e.c)) text = button->caption();
        if (auto* combo = dynamic_cast<forms::ComboBox*>(e.c)) text = combo->text();
        EXPECT_EQ(text, e.text) << e.c->name();
        EXPECT_EQ(e.c->toolTipText(), e.tip) << e.c->name();
    }
    // Until a plan is opened the window carries this caption, written with a small j and t and
    // without any numbers.
    EXPECT_EQ(d().caption(), "Split and join tool");
}

// A length of 0 must stop every way of planning before it divides or draws. Both ways to get there
// are tried, no file at all and an open file without bytes, and both must look the same.
TEST_F(DivideTest, WithoutBytesOnlyTheCaptionIsWrittenAndNothingSplits) {
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile ? "an empty file" : "no file");
        withFile ? startWith(0) : start();
        f().menuSJ.choose();
        EXPECT_TRUE(d().visible());
        EXPECT_EQ(d().caption(), "Split and Join Tool - Filesize: 0 - Verified:0");
        enter(d().DChsize, "5");
        enter(d().HCHsize, "5");
        enter(d().NChunk, "5");
        d().UDCh.clickUp();
        d().UDCh.clickDown();
        d().Sly.userScroll(3);
        d().Sly.fireMouseUp(forms::vbLeftButton, 0, 0, 0);
        d().Preset.clickItem(2);
        EXPECT_EQ(d().CHsize, 0);
        EXPECT_EQ(d().NChunk.text(), "1");  // written by the down click, not by a plan
        EXPECT_TRUE(d().graph.boxes().empty());
        EXPECT_EQ(d().caption(), "Split and Join Tool - Filesize: 0 - Verified:0");
        // Emptied here so that the one message counted below can only come from the Split button.
        ui.messages.clear();
        d().Split.fireClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].prompt.find("nothing to split"), std::string::npos);
        app.reset();
    }
}

TEST_F(DivideTest, ResizeKeepsTheMinimumAndStretchesSliderAndGraph) {
    openOn(10);
    enter(d().DChsize, "3");
    d().move(0, 0, 5000, 2000);
    d().Form_Resize();
    // 5000 by 2000 is below the minimum, so the resize handler itself puts the window back to its
    // smallest width and height.
    EXPECT_EQ(d().width(), Divide::kMinWidth);
    EXPECT_EQ(d().height(), Divide::kMinHeight);
    d().move(0, 0, 12000, 5000);
    d().Form_Resize();
    EXPECT_EQ(d().Sly.width(), 12000 - 105);
    EXPECT_EQ(d().graph.width(), 12000 - 460);
    // The graph is drawn anew at its new width: the last box ends 20 inside the right edge, at
    // 12000 - 460 - 20 from the graph's left.
    EXPECT_EQ(d().graph.boxes().back().right, d().graph.left() + 12000 - 460 - 20);
    // Minimised, nothing is laid out.
    d().setWindowState(forms::WindowState::Minimized);
    d().move(0, 0, 100, 100);
    d().Form_Resize();
    // The width of 100 is left alone here: the minimum is not enforced and the slider keeps its
    // earlier width.
    EXPECT_EQ(d().width(), 100);
    EXPECT_EQ(d().Sly.width(), 12000 - 105);
}

TEST_F(DivideTest, CancelKeepsThePlanAndTheOpenCommandStartsAfresh) {
    openOn(1000);
    enter(d().DChsize, "300");
    d().BSfile = "base";
    d().Cancel.fireClick();
    EXPECT_FALSE(d().visible());
    EXPECT_EQ(d().CHsize, 300);
    EXPECT_TRUE(f().visible());
    // Activation redraws the graph from the plan.
    d().graph.clearBoxes();
    d().Show();
    // The boxes were cleared by hand, so these four, for 300 + 300 + 300 + 100, can only come from
    // showing the window again.
    EXPECT_EQ(d().graph.boxes().size(), 4u);

    f().opn.choose();
    EXPECT_FALSE(d().visible());
    EXPECT_EQ(d().caption(), "Split and join tool");
    EXPECT_EQ(d().DChsize.text(), "dsize");
    EXPECT_EQ(d().HCHsize.text(), "Hexsize");
    EXPECT_EQ(d().Hlast.text(), "hexlast");
    EXPECT_EQ(d().NChunk.text(), "n.");
    EXPECT_TRUE(d().graph.boxes().empty());
    EXPECT_EQ(d().CHsize, 0);
    // The open command clears the plan and the texts, but the base name for the parts survives it.
    EXPECT_EQ(d().BSfile, "base");
    // The next opening plans for the Chunk again.
    f().menuSJ.choose();
    // The whole file is one part again; the 300 planned before must not come back.
    EXPECT_EQ(d().CHsize, 1000);
}

}  // namespace
}  // namespace vt::test

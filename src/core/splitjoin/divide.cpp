// The split planner.
//
// 1. init takes the Chunk's length as the part size and sets the slider and the
//    up-down control for the open file.
// 2. Every change (Enter in a box, an up-down click, a slider release, a preset)
//    sets CHsize and calls Agggraph, which bounds it, computes the plan, writes it
//    into every box and draws the graph.
// 3. While the user types in a size box, chhex lets the first change be copied
//    into the other box; the plan changes only on Enter.

#include "splitjoin/divide.h"

#include "app/app.h"
#include "convert/convert.h"
#include "forms/keys.h"
#include "splitjoin/plan.h"

namespace vt {

using namespace forms;

namespace {

struct Design {
    Control* control;
    double left, top, width, height;
    const char* tip;
};

}  // namespace

Divide::Divide(App& a) : Window(a.ui, "Divide", "Split and join tool"), app(a), st(a.st) {
    const Design design[] = {
        {&Label2, 1800, 120, 1560, 255, ""},
        {&Label3, 3480, 120, 1320, 255, ""},
        {&Label5, 5040, 120, 1500, 255, ""},
        {&Label1, 120, 435, 1600, 255, "Requested or assigned part size"},
        {&DChsize, 1800, 400, 1560, 315, "Type in the single part Max size (DEC) "},
        {&HCHsize, 3480, 400, 1320, 315, "Type in the single part Max size (HEX) "},
        {&NChunk, 5040, 400, 1200, 315, "Select the desired number of parts"},
        {&UDCh, 6240, 400, 255, 315, "Click to select the number of parts"},
        {&Label4, 120, 835, 1600, 255, "If the division has remainder last part has this size"},
        {&Dlast, 1800, 800, 1560, 315, "Shows the size of the last part (DEC)"},
        {&Hlast, 3480, 800, 1320, 315, "Shows the size of the last part (HEX)"},
        {&Preset, 5040, 800, 3390, 315, "Presets of some useful partsizes"},
        {&Sly, 0, 1260, kMinWidth - 105, 420,
         "Drag to select part size, the graphic shows the division"},
        {&graph, 170, 1760, kMinWidth - 460, 700, ""},
        {&Split, 170, 2640, 1200, 375, "Split current file in selected parts"},
        {&Join, 1490, 2640, 1200, 375, "Join existing files"},
        {&Cancel, 7180, 2640, 1200, 375, "Exit Split & Join Tool"},
    };
    for (const Design& d : design) {
        add(*d.control);
        d.control->move(d.left, d.top, d.width, d.height);
        d.control->setToolTipText(d.tip);
    }
    showDesign();
    move(0, 0, kMinWidth, kMinHeight);
    Cancel.isCancel = true;

    DChsize.Change = [this] { DChsize_Change(); };
    HCHsize.Change = [this] { HCHsize_Change(); };
    Dlast.Change = [this] { Dlast_Change(); };
    DChsize.KeyDown = [this](int& k, int s) { DChsize_KeyDown(k, s); };
    DChsize.KeyPress = [this](int& k) { DChsize_KeyPress(k); };
    HCHsize.KeyPress = [this](int& k) { HCHsize_KeyPress(k); };
    NChunk.KeyPress = [this](int& k) { NChunk_KeyPress(k); };
    NChunk.KeyDown = [this](int& k, int shift) { NChunk_KeyDown(k, shift); };
    UDCh.DownClick = [this] { UDCh_DownClick(); };
    UDCh.UpClick = [this] { UDCh_UpClick(); };
    Sly.Scroll = [this] { Sly_Scroll(); };
    Sly.KeyUp = [this](int& k, int s) { Sly_KeyUp(k, s); };
    Sly.MouseUp = [this](int b, int s, double x, double y) { Sly_MouseUp(b, s, x, y); };
    Preset.Click = [this] { Preset_Click(); };
    Split.Click = [this] { Split_Click(); };
    Join.Click = [this] { Join_Click(); };
    Cancel.Click = [this] { Cancel_Click(); };
    // The planner is only ever hidden: closing its window is a Cancel.
    Window::Unload = [this] { Cancel_Click(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
}

void Divide::init() {
    const std::int64_t length = st.FileLength;
    chhex = true;
    // At least one part: a count of 0 would divide by nothing.
    UDCh.setMin(1);
    UDCh.setMax(convert::MaxOf(std::int64_t{1}, length));
    UDCh.setValue(1);
    CHsize = st.MarkEnd - st.MarkStart + 1;
    if (length > 0 && CHsize < 1) CHsize = 1;
    conv = 1;
    slymax = length;
    // The thumb at 0 would plan parts of nothing.
    Sly.setMin(convert::MinOf(std::int64_t{1}, slymax));
    Sly.setMax(slymax);
    Sly.setLargeChange(splitjoin::SliderPageStep(conv, slymax));
}

void Divide::Agggraph() {
    const std::int64_t length = st.FileLength;
    if (CHsize > length) CHsize = length;
    std::int64_t parts = 0;
    if (CHsize > 0) {
        const splitjoin::GraphArea area{graph.left() + 20, graph.top() + 20, graph.width() - 40,
                                        graph.height() - 40};
        graph.setBoxes(splitjoin::GraphBoxes(area, length, CHsize));
        const splitjoin::Plan plan = splitjoin::PlanOf(length, CHsize);
        LAstsize = plan.lastSize;
        parts = plan.parts;
        Dlast.setText(std::to_string(LAstsize));
        DChsize.setText(std::to_string(CHsize));
        // The hexadecimal box shows the plan too, whichever box was typed into last
        // (the mirror flag may have been used up by typing that was never applied).
        chhex = false;
        HCHsize.setText(convert::Hex8(CHsize));
        chhex = true;
        NChunk.setText(std::to_string(parts));
        UDCh.setValue(parts);
        Sly.setValue(sliderSteps(CHsize));
    }
    setCaption("Split and Join Tool - Filesize: " + std::to_string(length) +
               " - Verified:" + std::to_string(splitjoin::VerifiedLength(CHsize, parts, LAstsize)));
}

void Divide::DChsize_Change() {
    if (!chhex) return;
    chhex = false;
    HCHsize.setText(splitjoin::HexMirror(convert::LeadingExact(DChsize.text())));
}

void Divide::HCHsize_Change() {
    if (!chhex) return;
    chhex = false;
    if (convert::IsDigits(HCHsize.text(), true))
        DChsize.setText(std::to_string(convert::HexVal(HCHsize.text())));
}

void Divide::Dlast_Change() {
    Hlast.setText(splitjoin::HexMirror(convert::LeadingExact(Dlast.text())));
}

void Divide::DChsize_KeyDown(int&, int) {
    // Any key, Delete and Backspace included: its change is mirrored.
    chhex = true;
}

void Divide::DChsize_KeyPress(int& KeyAscii) {
    chhex = true;
    if (KeyAscii != vbKeyReturn) return;
    // A size with a fraction is rounded to whole bytes: parts are cut at bytes.
    CHsize = boundedSize(convert::LeadingExact(DChsize.text()).Rounded());
    Agggraph();
    chhex = false;
}

void Divide::HCHsize_KeyPress(int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    const std::string& text = HCHsize.text();
    CHsize = boundedSize(convert::IsDigits(text, true) ? convert::HexVal(text) : 0);
    HCHsize.setText(convert::Hex8(CHsize));
    Agggraph();
}

void Divide::NChunk_KeyPress(int& KeyAscii) {
    if (KeyAscii != vbKeyReturn) return;
    const std::int64_t length = st.FileLength;
    // Without bytes there is nothing to count parts of; only the caption is rewritten.
    if (length > 0) {
        const std::int64_t wanted = convert::LeadingExact(NChunk.text()).Rounded();
        const std::int64_t parts = convert::MinOf(length, convert::MaxOf(std::int64_t{1}, wanted));
        CHsize = splitjoin::PartSizeForParts(length, parts);
    }
    Agggraph();
}

void Divide::NChunk_KeyDown(int& KeyCode, int) {
    // The box and the up-down beside it are one control to a keyboard user, as a spin
    // box is: the arrow keys click the up-down.
    if (KeyCode == forms::vbKeyUp) {
        UDCh.clickUp();
    } else if (KeyCode == forms::vbKeyDown) {
        UDCh.clickDown();
    } else {
        return;
    }
    KeyCode = 0;
}

void Divide::UDCh_DownClick() {
    // The count clicked to; the yield may run an activation that redraws the plan.
    const std::int64_t parts = UDCh.value();
    ui().DoEvents();
    chhex = true;
    NChunk.setText(std::to_string(parts));
    CHsize = splitjoin::DownClickPartSize(st.FileLength, parts);
    Agggraph();
}

void Divide::UDCh_UpClick() {
    const std::int64_t parts = UDCh.value();
    ui().DoEvents();
    chhex = true;
    CHsize = splitjoin::UpClickPartSize(st.FileLength, parts, CHsize);
    Agggraph();
}

void Divide::Sly_Scroll() {
    // Only the size boxes follow the drag; the plan waits for the release.
    DChsize.setText(std::to_string(Sly.value() * conv));
    chhex = true;
}

void Divide::Sly_KeyUp(int&, int) {
    sliderReleased();
}

void Divide::Sly_MouseUp(int, int, double, double) {
    sliderReleased();
}

void Divide::sliderReleased() {
    CHsize = Sly.value() * conv;
    DChsize.setText(std::to_string(CHsize));
    Agggraph();
}

void Divide::Preset_Click() {
    if (Preset.listIndex() < 0) return;
    CHsize = Preset.itemData(Preset.listIndex());
    Agggraph();
}

void Divide::Form_Activate() {
    graph.clearBoxes();
    Agggraph();
}

void Divide::Form_Resize() {
    if (windowState() != WindowState::Normal) return;
    if (height() < kMinHeight) setHeight(kMinHeight);
    if (width() < kMinWidth) setWidth(kMinWidth);
    Sly.setWidth(width() - 105);
    graph.setWidth(width() - 460);
    ui().DoEvents();
    Agggraph();
}

void Divide::Split_Click() {
    // A split of nothing would only make empty parts.
    if (st.FileName.empty() || st.FileLength < 1 || CHsize < 1) {
        ui().MsgBox("There is nothing to split: open a file that is not empty first.",
                    vbOKOnly | vbExclamation, "Split and Join Tool");
        return;
    }
    app.showSplitTarget();
}

void Divide::Join_Click() {
    app.showJoinSelection();
}

void Divide::Cancel_Click() {
    Hide();
}

void Divide::FillPresets() {
    static const struct {
        const char* text;
        std::int64_t bytes;
    } presets[] = {
        {"Floppy 720K", 730112}, {"Floppy 1,44M", 1457664},   {"Zip 100M", 100431872},
        {"Zip 250M", 256901120}, {"ISO1 CD 650M", 676331520}, {"ISO1 CD 700M", 735051776},
    };
    Preset.Clear();
    for (const auto& p : presets) {
        Preset.AddItem(p.text);
        Preset.setItemData(Preset.listCount() - 1, p.bytes);
    }
}

void Divide::unloadAfresh() {
    Hide();
    showDesign();
}

void Divide::showDesign() {
    // The mirror stays off while the design texts go in.
    chhex = false;
    DChsize.setText("dsize");
    HCHsize.setText("Hexsize");
    Dlast.setText("Last");
    Hlast.setText("hexlast");
    NChunk.setText("n.");
    Preset.setText("Some presets sizes");
    graph.clearBoxes();
    setCaption("Split and join tool");
    CHsize = 0;
    LAstsize = 0;
}

std::int64_t Divide::boundedSize(std::int64_t size) const {
    if (size < 1) size = 1;
    if (size > st.FileLength) size = st.FileLength;
    return size;
}

std::int64_t Divide::sliderSteps(std::int64_t bytes) const {
    return splitjoin::RoundedQuotient(bytes, conv);
}

}  // namespace vt

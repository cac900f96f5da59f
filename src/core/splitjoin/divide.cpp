// The split planner.

#include "splitjoin/divide.h"

#include "app/app.h"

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
    DChsize.setText("dsize");
    HCHsize.setText("Hexsize");
    Dlast.setText("Last");
    Hlast.setText("hexlast");
    NChunk.setText("n.");
    move(0, 0, kMinWidth, kMinHeight);
    Cancel.isCancel = true;

    DChsize.Change = [this] { DChsize_Change(); };
    HCHsize.Change = [this] { HCHsize_Change(); };
    Dlast.Change = [this] { Dlast_Change(); };
    DChsize.KeyDown = [this](int& k, int s) { DChsize_KeyDown(k, s); };
    DChsize.KeyPress = [this](int& k) { DChsize_KeyPress(k); };
    HCHsize.KeyPress = [this](int& k) { HCHsize_KeyPress(k); };
    NChunk.KeyPress = [this](int& k) { NChunk_KeyPress(k); };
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

void Divide::init() {}
void Divide::Agggraph() {}
void Divide::DChsize_Change() {}
void Divide::HCHsize_Change() {}
void Divide::Dlast_Change() {}
void Divide::DChsize_KeyDown(int&, int) {}
void Divide::DChsize_KeyPress(int&) {}
void Divide::HCHsize_KeyPress(int&) {}
void Divide::NChunk_KeyPress(int&) {}
void Divide::UDCh_DownClick() {}
void Divide::UDCh_UpClick() {}
void Divide::Sly_Scroll() {}
void Divide::Sly_KeyUp(int&, int) {}
void Divide::Sly_MouseUp(int, int, double, double) {}
void Divide::Preset_Click() {}
void Divide::Form_Activate() {}
void Divide::Form_Resize() {}
void Divide::Split_Click() {}
void Divide::Join_Click() {}

void Divide::Cancel_Click() {
    Hide();
}

void Divide::FillPresets() {}
void Divide::unloadAfresh() {
    Hide();
}

}  // namespace vt

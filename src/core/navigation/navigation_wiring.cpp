#include <initializer_list>

#include "app/main_window.h"

namespace vt {

void MainWindow::wireNavigation() {
    HStart.KeyDown = [this](int& k, int s) { HStart_KeyDown(k, s); };
    HStart.KeyPress = [this](int& k) { HStart_KeyPress(k); };
    HEnd.KeyDown = [this](int& k, int s) { HEnd_KeyDown(k, s); };
    HEnd.KeyPress = [this](int& k) { HEnd_KeyPress(k); };
    Dstart.KeyPress = [this](int& k) { Dstart_KeyPress(k); };
    Dend.KeyPress = [this](int& k) { Dend_KeyPress(k); };
    // Text that came without a key (a paste, a cut, an undo) is typed input all the
    // same: the refresh must not overwrite it before Enter applies it.
    for (forms::TextBox* box :
         std::initializer_list<forms::TextBox*>{&HStart, &HEnd, &Dstart, &Dend})
        box->Edited = [this] { st.InputPending = true; };
    Gstart.Click = [this] { Gstart_Click(); };
    Gend.Click = [this] { Gend_Click(); };

    VSUP.MouseDown = [this](int b, int s, double x, double y) { VSUP_MouseDown(b, s, x, y); };
    VSUP.MouseUp = [this](int b, int s, double x, double y) { VSUP_MouseUp(b, s, x, y); };
    VSDW.MouseDown = [this](int b, int s, double x, double y) { VSDW_MouseDown(b, s, x, y); };
    VSDW.MouseUp = [this](int b, int s, double x, double y) { VSDW_MouseUp(b, s, x, y); };
    VSBack.MouseDown = [this](int b, int s, double x, double y) { VSBack_MouseDown(b, s, x, y); };
    VSBack.MouseUp = [this](int b, int s, double x, double y) { VSBack_MouseUp(b, s, x, y); };
    VSBack.DblClick = [this] { VSBack_DblClick(); };
    VSB.MouseDown = [this](int b, int s, double x, double y) { VSB_MouseDown(b, s, x, y); };
    VSB.MouseMove = [this](int b, int s, double x, double y) { VSB_MouseMove(b, s, x, y); };
    VSB.MouseUp = [this](int b, int s, double x, double y) { VSB_MouseUp(b, s, x, y); };
    TimVSCR.Tick = [this] { TimVSCR_Timer(); };

    MenuNAcc.Click = [this] { MenuNAcc_Click(); };
    MenuA2X.Click = [this] { MenuA2X_Click(); };
    MenuA4X.Click = [this] { MenuA4X_Click(); };
    MenuA8X.Click = [this] { MenuA8X_Click(); };
    MenuA16X.Click = [this] { MenuA16X_Click(); };

    KeyDown = [this](int& k, int s) { Form_KeyDown(k, s); };
    KeyUp = [this](int& k, int s) { Form_KeyUp(k, s); };
    MouseDown = [this](int b, int s, double x, double y) { Form_MouseDown(b, s, x, y); };
    DblClick = [this] { Form_DblClick(); };
    // The wheel scrolls the same way over the grid and over every part of the scroll bar.
    for (forms::Control* over :
         std::initializer_list<forms::Control*>{this, &VSUP, &VSDW, &VSBack, &VSB})
        over->MouseWheel = [this](int n, int s) { Form_MouseWheel(n, s); };
}

}  // namespace vt

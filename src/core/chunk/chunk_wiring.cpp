/*
 * Connects the six Chunk boxes and the three mark items of the popup menu to the handler methods
 * of the window, so that control events end up in MainWindow.
 */
#include "app/main_window.h"

namespace vt {

void MainWindow::wireChunk() {
    // The lambdas capture this, so the window must stay at its address while a control can call
    // them. The key is passed by reference, so a handler can change it for the caller.
    MHStart.KeyDown = [this](int& k, int s) { MHStart_KeyDown(k, s); };
    MHEnd.KeyDown = [this](int& k, int s) { MHEnd_KeyDown(k, s); };
    MHSize.KeyDown = [this](int& k, int s) { MHSize_KeyDown(k, s); };
    MHStart.KeyPress = [this](int& k) { MHStart_KeyPress(k); };
    MHEnd.KeyPress = [this](int& k) { MHEnd_KeyPress(k); };
    MHSize.KeyPress = [this](int& k) { MHSize_KeyPress(k); };
    mdstart.KeyPress = [this](int& k) { mdstart_KeyPress(k); };
    mdend.KeyPress = [this](int& k) { mdend_KeyPress(k); };
    Mdsize.KeyPress = [this](int& k) { Mdsize_KeyPress(k); };
    // As in the position boxes: text that came without a key is typed input too.
    for (forms::TextBox* box : std::initializer_list<forms::TextBox*>{&MHStart, &MHEnd, &MHSize,
                                                                      &mdstart, &mdend, &Mdsize})
        box->Edited = [this] { st.InputPending = true; };
    popmstart.Click = [this] { popmstart_Click(); };
    popmend.Click = [this] { popmend_Click(); };
    popmdefault.Click = [this] { popmdefault_Click(); };
}

}  // namespace vt

// The keyboard and the mouse on the grid in view mode. The window previews the
// keys: step keys arm TimVSCR on key-down and make their step on key-up (or end
// the continuous scroll the tick started); Home and End jump to the marks. A right
// click below the grid's top edge opens the mark popup, a double click edits, and
// the wheel steps three rows a notch.

#include "app/app.h"
#include "forms/keys.h"
#include "navigation/position.h"

namespace vt {

using namespace forms;

namespace {

/// Bytes a wheel notch moves the window: three rows, as desktop viewers scroll.
constexpr std::int64_t kWheelNotchBytes = 3 * 16;

}  // namespace

void MainWindow::Form_KeyDown(int& KeyCode, int) {
    // Not swallowed: the focused box's own Escape runs as well.
    if (KeyCode == vbKeyEscape && !st.InputPending) SelectBytes(0, 0);
    // Auto-repeated key-downs of a held key, and keys typed into a box, never scroll.
    if (st.KeyScrolling || st.InputPending) return;
    Canscroll = true;
    st.KeyScrolling = true;
    switch (KeyCode) {
        case vbKeyDown:
            st.ScrollStep = 16;
            break;
        case vbKeyUp:
            st.ScrollStep = -16;
            break;
        case vbKeyPageDown:
            st.ScrollStep = kShowBytes;
            break;
        case vbKeyPageUp:
            st.ScrollStep = -kShowBytes;
            break;
        case vbKeyHome:
            st.ShowStart = st.MarkStart;
            st.ContinuousScroll = false;
            st.KeyScrolling = false;
            break;
        case vbKeyEnd:
            st.ShowStart = navigation::StartForMarkEnd(st.MarkEnd);
            st.ContinuousScroll = false;
            st.KeyScrolling = false;
            break;
        default:
            Canscroll = false;
            st.ContinuousScroll = false;
            st.KeyScrolling = false;
            return;
    }
    navigationKeyDown_ = true;
    const Control* focus = focusedControl();
    navigationFromBox_ = focus != nullptr && (focus->kind() == Kind::TextBox ||
                                              focus->kind() == Kind::RichTextBox);
    if (st.KeyScrolling) TimVSCR.setEnabled(true);
}

void MainWindow::Form_KeyUp(int&, int) {
    TimVSCR.setEnabled(false);
    st.ContinuousScroll = false;
    st.KeyScrolling = false;
    // The refresh makes the step (or shows where Home and End went). Any other key
    // (Tab, a shortcut) moved nothing: a refresh would only pull the focus back
    // into Dstart, so that Tab could never leave it.
    if (navigationKeyDown_ && !st.InputPending) RefreshShowWindow(navigationFromBox_);
    navigationKeyDown_ = false;
    st.ScrollStep = 0;
    if (st.SearchActive) st.InputPending = false;
    st.SearchActive = false;
}

void MainWindow::Form_MouseDown(int Button, int Shift, double X, double Y) {
    if (Button == vbLeftButton) selectionPress(Shift, X, Y);
    if (Y <= tabe.top() || Button != vbRightButton) return;
    MScol = std::clamp(tabe.mouseCol(), 1, 32);
    MSrow = std::clamp(tabe.mouseRow(), 0, 31);
    PopupMenu(popmark, X, Y);
}

void MainWindow::Form_DblClick() {
    MScol = tabe.mouseCol();
    MSrow = tabe.mouseRow();
    EnterEdit();
}

void MainWindow::Form_MouseWheel(int Notches, int) {
    // Like the arrow keys: never while a box holds typing or edit mode runs; and a
    // press that is scrolling (or armed to) keeps its own step.
    if (st.InputPending || st.KeyScrolling || st.ContinuousScroll || st.ScrollStep != 0) return;
    if (Notches == 0) return;
    // The refresh makes the step and bounds it to the file, as for an arrow.
    st.ScrollStep = -kWheelNotchBytes * Notches;
    RefreshShowWindow();
    st.ScrollStep = 0;
}

}  // namespace vt

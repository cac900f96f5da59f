// The scroll bar beside the grid: arrows step a row, the track steps a page, the
// thumb maps its position linearly onto the file. A press arms TimVSCR; a release
// before it ticks makes one step, a later one ends the continuous scroll that the
// tick started and still makes one final step of the base size.

#include "app/app.h"
#include "convert/convert.h"
#include "navigation/position.h"

namespace vt {

namespace {

constexpr std::int64_t kRowStep = 16;
constexpr std::int64_t kPageStep = kShowBytes;

/// The track's step for a pointer at y: a page towards the pointer, or none on the thumb.
std::int64_t trackStep(const forms::Image& thumb, double y) {
    if (y < thumb.top()) return -kPageStep;
    if (y > thumb.top() + thumb.height()) return kPageStep;
    return 0;
}

}  // namespace

void MainWindow::VSUP_MouseDown(int, int, double, double) {
    TimVSCR.setEnabled(true);
    st.ScrollStep = -kRowStep;
    st.InputPending = false;
}

void MainWindow::VSUP_MouseUp(int, int, double, double) {
    st.ScrollStep = -kRowStep;  // a doubled step is dropped
    st.ContinuousScroll = false;
    TimVSCR.setEnabled(false);
    RefreshShowWindow();
    st.ScrollStep = 0;
}

void MainWindow::VSDW_MouseDown(int, int, double, double) {
    TimVSCR.setEnabled(true);
    st.ScrollStep = kRowStep;
    st.InputPending = false;
}

void MainWindow::VSDW_MouseUp(int, int, double, double) {
    st.ScrollStep = kRowStep;
    st.ContinuousScroll = false;
    TimVSCR.setEnabled(false);
    RefreshShowWindow();
    st.ScrollStep = 0;
}

void MainWindow::VSBack_MouseDown(int, int, double X, double Y) {
    st.InputPending = false;
    st.ScrollStep = trackStep(VSB, Y);
    if (st.ScrollStep != 0) {
        TimVSCR.setEnabled(true);
    } else {
        st.ContinuousScroll = false;
        TimVSCR.setEnabled(false);
    }
    trackPressX_ = X;
    trackPressY_ = Y;
}

void MainWindow::VSBack_MouseUp(int, int, double, double Y) {
    // A page scroll that carried the thumb past the pointer ends one page back.
    st.ScrollStep = trackStep(VSB, Y);
    st.ContinuousScroll = false;
    TimVSCR.setEnabled(false);
    RefreshShowWindow();
    st.ScrollStep = 0;
}

void MainWindow::VSBack_DblClick() {
    // The second press of a double click arrives only as the double click.
    VSBack_MouseDown(forms::vbLeftButton, 0, trackPressX_, trackPressY_);
}

void MainWindow::VSB_MouseDown(int, int, double, double) {
    st.ScrollStep = 0;
    st.InputPending = false;
}

void MainWindow::VSB_MouseMove(int Button, int, double, double Y) {
    if (Button == 0) {
        thumbDragging_ = false;
        st.ContinuousScroll = false;
        return;
    }
    if (!thumbDragging_) {
        // The drag runs inside a refresh that redraws pass after pass; the moves
        // that follow arrive during its yields.
        thumbGrab_ = Y;
        thumbDragging_ = true;
        st.ContinuousScroll = true;
        TimVSCR.setEnabled(false);
        ui().DoEvents();
        RefreshShowWindow();
        return;
    }
    const double top = std::max(0.0, std::min(VSMax, VSB.top() + Y - thumbGrab_));
    VSB.setTop(top);
    st.ShowStart = navigation::StartForThumbTop(top, st.FileLength, DScroll, VSMax);
    writePositionBoxes();
}

void MainWindow::VSB_MouseUp(int, int, double, double) {
    st.ContinuousScroll = false;
    st.ScrollStep = 0;
    // Ends the drag here too: a next press without a move in between must start
    // its own redrawing refresh, or the grid would stop following the thumb.
    thumbDragging_ = false;
}

}  // namespace vt

// The scroll loop, the first part of every refresh, and the timer that turns a
// held press into continuous scrolling.
//
// 1. Each pass adds ScrollStep to ShowStart, bounds it and draws the window.
// 2. The step doubles (up to ScrollAccel times) whenever the distance scrolled in
//    this refresh passes a threshold that doubles with it.
// 3. While ContinuousScroll is set the pass shows its frame (the position boxes
//    about once a display frame) and yields, so that the release (mouse up, key up)
//    runs and clears the flag; the loop then ends.

#include <chrono>

#include "app/app.h"
#include "navigation/position.h"

namespace vt {

namespace {

/// How often the position boxes follow a continuous scroll: about once a frame.
/// Redrawing four boxes costs a real window far more than a pass, and nobody reads
/// them faster; the refresh that ends the scroll writes them exactly.
constexpr auto kBoxFrame = std::chrono::milliseconds(16);

}  // namespace

void MainWindow::ScrollLoop() {
    st.ScrolledBytes = 0;
    int doublings = 0;
    st.AccelThreshold = std::abs(st.ScrollStep) * 64;
    auto boxesDue = std::chrono::steady_clock::time_point::min();
    do {
        tabe.setVisible(false);
        Ruler.setVisible(false);
        st.ShowStart = std::clamp<std::int64_t>(st.ShowStart + st.ScrollStep, 0,
                                                navigation::HighestShowStart(st.FileLength));
        VSB.setTop(navigation::ThumbTopFor(st.ShowStart, st.FileLength, DScroll, VSMax));
        st.ScrolledBytes += std::abs(st.ScrollStep);
        // The step is bounded in both directions, whatever limit an edited
        // configuration asks for, so that it never leaves 32 bits.
        if (doublings < st.ScrollAccel && st.ScrolledBytes > st.AccelThreshold &&
            navigation::DoubleStep(st.ScrollStep)) {
            ++doublings;
            st.AccelThreshold *= 2;
        }
        DrawPass();
        if (st.ContinuousScroll) {
            tabe.setVisible(true);
            Ruler.setVisible(true);
            if (const auto now = std::chrono::steady_clock::now(); now >= boxesDue) {
                writePositionBoxes();
                boxesDue = now + kBoxFrame;
            }
            st.LastDrawnStart = st.ShowStart;
            ui().DoEvents();
        }
    } while (st.ContinuousScroll);
}

void MainWindow::TimVSCR_Timer() {
    // One tick per press: the timer is a one-shot delay, and a tick that arrives
    // while a scroll runs must not start a second loop that resets the doubling.
    TimVSCR.setEnabled(false);
    if (st.ContinuousScroll) return;
    st.ContinuousScroll = true;
    RefreshShowWindow();
}

}  // namespace vt

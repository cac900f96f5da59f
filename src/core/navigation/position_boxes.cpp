// The four position boxes and the two jumps to the marks.
//
// Typing protocol: the first key in a box sets InputPending, which freezes the
// refresh so that the typed text stays; Enter applies the box's text, Escape
// discards it; both clear the flag and refresh, which rewrites every box.

#include "app/app.h"
#include "convert/convert.h"
#include "navigation/position.h"

namespace vt {

using namespace forms;

namespace {

/// Character codes of the keys that end typing in a box.
constexpr int kEnter = 13, kEscape = 27;

}  // namespace

double MainWindow::thumbTopFor(std::int64_t start) const {
    // In whole track units, as a typed position places it.
    return static_cast<double>(
        convert::RoundHalfEven(navigation::ThumbTopFor(start, st.FileLength, DScroll, VSMax)));
}

void MainWindow::writePositionBoxes() {
    using convert::DottedNumber;
    const std::int64_t end = navigation::ShowEnd(st.ShowStart, st.FileLength);
    Dstart.setText(DottedNumber(st.ShowStart));
    Dend.setText(DottedNumber(end));
    HStart.setText(hexOffset(st.ShowStart));
    ColorDigitGroups(HStart, 2, true);
    HEnd.setText(hexOffset(end));
    ColorDigitGroups(HEnd, 2, true);
}

void MainWindow::HStart_KeyDown(int& KeyCode, int Shift) {
    st.InputPending = true;
    // The window's handler ignores the key now that input is pending.
    if (Canscroll) Form_KeyDown(KeyCode, Shift);
}

void MainWindow::HEnd_KeyDown(int& KeyCode, int Shift) {
    st.InputPending = true;
    if (Canscroll) Form_KeyDown(KeyCode, Shift);
}

void MainWindow::HStart_KeyPress(int& KeyAscii) {
    if (KeyAscii == kEnter) {
        Canscroll = false;
        const std::int64_t v = convert::HexVal(HStart.text());
        st.ShowStart = navigation::StartForStartEntry(v, st.FileLength);
        KeyAscii = 0;  // no line break in the box
        // A click or tick queued meanwhile runs now; its refresh still draws nothing.
        ui().DoEvents();
        st.InputPending = false;
        RefreshShowWindow();
    } else if (KeyAscii == kEscape) {
        st.InputPending = false;
        RefreshShowWindow();
    }
}

void MainWindow::HEnd_KeyPress(int& KeyAscii) {
    if (KeyAscii == kEnter) {
        Canscroll = false;
        const std::int64_t v = convert::HexVal(HEnd.text());
        const std::int64_t start = navigation::StartForEndEntry(v, st.FileLength);
        VSB.setTop(thumbTopFor(start));
        st.ShowStart = start;
        KeyAscii = 0;
        st.InputPending = false;
        RefreshShowWindow();
    } else if (KeyAscii == kEscape) {
        st.InputPending = false;
        RefreshShowWindow();
    }
}

void MainWindow::Dstart_KeyPress(int& KeyAscii) {
    decimalBoxKeyPress(KeyAscii, Dstart, navigation::StartForStartEntry);
}

void MainWindow::Dend_KeyPress(int& KeyAscii) {
    decimalBoxKeyPress(KeyAscii, Dend, navigation::StartForEndEntry);
}

void MainWindow::decimalBoxKeyPress(int& KeyAscii, forms::TextBox& box,
                                    std::int64_t (*rule)(std::int64_t, std::int64_t)) {
    st.InputPending = true;
    if (KeyAscii == kEnter) {
        // Read exactly: every offset up to INT64_MAX as typed, fractions half to even.
        showFrom(rule(convert::DecimalExact(box.text()).Rounded(), st.FileLength));
    } else if (KeyAscii == kEscape) {
        st.InputPending = false;
        RefreshShowWindow();
    }
}

void MainWindow::showFrom(std::int64_t start) {
    VSB.setTop(thumbTopFor(start));
    st.ShowStart = start;
    st.InputPending = false;
    RefreshShowWindow();
}

void MainWindow::Gstart_Click() {
    st.ShowStart = st.MarkStart;
    RefreshShowWindow();
}

void MainWindow::Gend_Click() {
    st.ShowStart = navigation::StartForMarkEnd(st.MarkEnd);
    RefreshShowWindow();
}

}  // namespace vt

// The three pattern boxes kept in step. Whenever the user changes a box's text, by
// a key or any other way (paste, cut, drop, undo), the other two are rewritten from
// the text the box now shows, and the next Find starts over. Keys themselves only
// mark the input pending and search on Enter; no handler changes or swallows a key.

#include "app/app.h"
#include "convert/ansi.h"
#include "convert/convert.h"
#include "forms/keys.h"
#include "search/pattern_notation.h"

namespace vt {

using namespace forms;

void MainWindow::Atext_KeyPress(int& KeyAscii) {
    st.InputPending = true;
    Canscroll = false;
    if (KeyAscii == vbKeyReturn) SEarch();
}

void MainWindow::Htext_KeyPress(int& KeyAscii) {
    st.InputPending = true;
    if (KeyAscii == vbKeyReturn) SEarch();
}

void MainWindow::Dtext_KeyPress(int& KeyAscii) {
    st.InputPending = true;
    if (KeyAscii == vbKeyReturn) SEarch();
}

void MainWindow::Atext_Edited() {
    st.InputPending = true;
    Canscroll = false;
    NSearch = true;
    const std::string bytes = convert::Utf8ToAnsi(Atext.text());
    Htext.setText(search::HexNotation(bytes));
    Dtext.setText(search::DecNotation(bytes));
}

// An emptied number box empties the others too: Find/Next must search what the box
// last typed in shows, and it shows nothing.
void MainWindow::Htext_Edited() {
    st.InputPending = true;
    NSearch = true;
    const std::string bytes = search::BytesOfHexBox(Htext.text());
    Atext.setText(convert::AnsiToUtf8(bytes));
    Dtext.setText(search::DecNotation(bytes));
}

void MainWindow::Dtext_Edited() {
    st.InputPending = true;
    NSearch = true;
    const std::string bytes = search::BytesOfDecBox(Dtext.text());
    Atext.setText(convert::AnsiToUtf8(bytes));
    Htext.setText(search::HexNotation(bytes));
}

}  // namespace vt

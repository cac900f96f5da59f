// The three pattern boxes kept in step. Whenever the user changes a box's text, by
// a key or any other way (paste, cut, drop, undo), the other two are rewritten from
// the text the box now shows, and the next Find starts over. Every key typed in a
// box, Enter included, starts the next search over too, so Enter searches from the
// start of the file each time and Find/Next goes on from the last hit; no handler
// changes or swallows a key.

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
    NSearch = true;
    if (KeyAscii == vbKeyReturn) SEarch();
}

void MainWindow::Htext_KeyPress(int& KeyAscii) {
    st.InputPending = true;
    NSearch = true;
    if (KeyAscii == vbKeyReturn) SEarch();
}

void MainWindow::Dtext_KeyPress(int& KeyAscii) {
    st.InputPending = true;
    NSearch = true;
    if (KeyAscii == vbKeyReturn) SEarch();
}

namespace {

/// The user changed from, which now shows bytes: the other two boxes are rewritten
/// to show them too, and the next Find starts over.
void keepInStep(MainWindow& f, const TextBox& from, const search::Pattern& bytes) {
    f.st.InputPending = true;
    f.NSearch = true;
    if (&from != &f.Atext) f.Atext.setText(convert::AnsiToUtf8(search::TextNotation(bytes)));
    if (&from != &f.Htext) f.Htext.setText(search::HexNotation(bytes));
    if (&from != &f.Dtext) f.Dtext.setText(search::DecNotation(bytes));
}

}  // namespace

// Every byte of the text box is literal: a "?" shown there for a wildcard becomes the
// byte 3F once the box is typed in.
void MainWindow::Atext_Edited() {
    Canscroll = false;
    keepInStep(*this, Atext, convert::Utf8ToAnsi(Atext.text()));
}

// An emptied number box empties the others too: Find/Next must search what the box
// last typed in shows, and it shows nothing.
void MainWindow::Htext_Edited() {
    keepInStep(*this, Htext, search::BytesOfHexBox(Htext.text()));
}

void MainWindow::Dtext_Edited() {
    keepInStep(*this, Dtext, search::BytesOfDecBox(Dtext.text()));
}

}  // namespace vt

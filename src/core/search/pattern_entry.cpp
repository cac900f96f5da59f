// The three pattern boxes kept in step. A key in Atext is applied to a copy of its
// text as if typed at the end; a key in Htext or Dtext is not yet in the box, so the
// other two follow those boxes one key behind and Enter brings them up to date.
// No handler changes or swallows the key, and Enter searches.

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
    std::string bytes = convert::Utf8ToAnsi(Atext.text());
    if (KeyAscii == vbKeyBack) {
        if (!bytes.empty()) bytes.pop_back();
    } else if (KeyAscii != vbKeyReturn && KeyAscii > 0 && KeyAscii < 256) {
        bytes += static_cast<char>(KeyAscii);
    }
    Htext.setText(search::HexNotation(bytes));
    Dtext.setText(search::DecNotation(bytes));
    if (KeyAscii == vbKeyReturn) SEarch();
}

void MainWindow::Htext_KeyPress(int& KeyAscii) {
    st.InputPending = true;
    NSearch = true;
    if (!convert::TrimJunk(Htext.text()).empty()) {
        const std::string bytes = search::BytesOfHexBox(Htext.text());
        Atext.setText(convert::AnsiToUtf8(bytes));
        Dtext.setText(search::DecNotation(bytes));
    }
    if (KeyAscii == vbKeyReturn) SEarch();
}

void MainWindow::Dtext_KeyPress(int& KeyAscii) {
    st.InputPending = true;
    NSearch = true;
    if (!convert::TrimJunk(Dtext.text()).empty()) {
        const std::string bytes = search::BytesOfDecBox(Dtext.text());
        Atext.setText(convert::AnsiToUtf8(bytes));
        Htext.setText(search::HexNotation(bytes));
    }
    if (KeyAscii == vbKeyReturn) SEarch();
}

}  // namespace vt

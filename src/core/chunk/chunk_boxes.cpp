// The six Chunk boxes: Mark Start, Mark End and the Chunk size, each in
// hexadecimal (rich-text boxes) and decimal (text boxes).
//
// 1. Typing sets InputPending, which freezes the Show Window until Enter or Escape.
// 2. Enter reads the box; a value that is not a whole, non-negative number leaves
//    everything as it is (text, flag, frozen grid). An accepted value is applied
//    by its rule, the flag is cleared and the refresh writes all six boxes anew.
// 3. Escape clears the flag and refreshes, which discards the typed text.

#include "app/app.h"
#include "chunk/mark_rules.h"
#include "forms/keys.h"

namespace vt {

using namespace forms;

namespace {

enum class Entry { Start, End, Size };

/// Applies an accepted Enter: true when the marks were set and the window redrawn.
bool applyEntry(MainWindow& f, const TextBox& box, bool hex, Entry entry) {
    const std::optional<std::int64_t> v = chunk::ReadMarkBox(box.text(), hex);
    if (!v) return false;
    // A long command may be reading the marks during its yields.
    if (f.app.refuseWhileBusy()) return false;
    EditorState& st = f.st;
    const chunk::Marks now{st.MarkStart, st.MarkEnd};
    chunk::Marks next;
    switch (entry) {
        case Entry::Start:
            next = chunk::StartEntry(now, *v, st.FileLength);
            break;
        case Entry::End:
            next = chunk::EndEntry(now, *v, st.FileLength);
            break;
        case Entry::Size:
            next = chunk::SizeEntry(now, *v, st.FileLength);
            break;
    }
    st.MarkStart = next.start;
    st.MarkEnd = next.end;
    st.InputPending = false;
    f.RefreshShowWindow();
    return true;
}

void discardTyping(MainWindow& f) {
    f.st.InputPending = false;
    f.RefreshShowWindow();
}

/// The hexadecimal boxes: an applied Enter is swallowed, so no line break enters.
void hexKeyPress(MainWindow& f, RichTextBox& box, Entry entry, int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        if (applyEntry(f, box, true, entry)) KeyAscii = 0;
    } else if (KeyAscii == vbKeyEscape) {
        discardTyping(f);
    }
}

/// The decimal boxes: every key marks typed input; Enter is left to the box.
void decKeyPress(MainWindow& f, TextBox& box, Entry entry, int KeyAscii) {
    f.st.InputPending = true;
    if (KeyAscii == vbKeyReturn) {
        applyEntry(f, box, false, entry);
    } else if (KeyAscii == vbKeyEscape) {
        discardTyping(f);
    }
}

}  // namespace

void MainWindow::MHStart_KeyDown(int&, int) {
    st.InputPending = true;
}
void MainWindow::MHEnd_KeyDown(int&, int) {
    st.InputPending = true;
}
void MainWindow::MHSize_KeyDown(int&, int) {
    st.InputPending = true;
}

void MainWindow::MHStart_KeyPress(int& KeyAscii) {
    hexKeyPress(*this, MHStart, Entry::Start, KeyAscii);
}
void MainWindow::MHEnd_KeyPress(int& KeyAscii) {
    hexKeyPress(*this, MHEnd, Entry::End, KeyAscii);
}
void MainWindow::MHSize_KeyPress(int& KeyAscii) {
    hexKeyPress(*this, MHSize, Entry::Size, KeyAscii);
}

void MainWindow::mdstart_KeyPress(int& KeyAscii) {
    decKeyPress(*this, mdstart, Entry::Start, KeyAscii);
}
void MainWindow::mdend_KeyPress(int& KeyAscii) {
    decKeyPress(*this, mdend, Entry::End, KeyAscii);
}
void MainWindow::Mdsize_KeyPress(int& KeyAscii) {
    decKeyPress(*this, Mdsize, Entry::Size, KeyAscii);
}

}  // namespace vt

/*
 * Lays out one window that serves two purposes, and checks its input before acting on it. The
 * purpose given at construction decides whether the count box is shown and read, and which command
 * runs. OK reads the count, then the pattern, and stops at the first one refused; the command runs
 * only when both have passed. Cancelling and unloading just hide the window, so the text in the
 * boxes stays for the next Ask.
 */
#include "cursor/pattern_window.h"

#include "app/app.h"
#include "convert/convert.h"
#include "convert/strict_hex.h"
#include "cursor/selection.h"

namespace vt {

using namespace forms;

PatternWindow::PatternWindow(App& a, Purpose p)
    : Window(a.ui, p == Purpose::InsertBytes ? "InsertBytes" : "FillSelection",
             p == Purpose::InsertBytes ? "Insert Bytes" : "Fill Selection"),
      app(a),
      purpose(p) {
    const bool counted = purpose == Purpose::InsertBytes;
    add(CountLabel);
    add(Count);
    add(PatternLabel);
    add(Pattern);
    add(OKButton);
    add(CancelButton);
    // One row a box (the count only where there is one), the buttons below.
    double y = 240;
    // Without a count the pattern row moves up: y before the buttons is 1200 with it and 780
    // without, and the window's height follows from y.
    if (counted) {
        CountLabel.move(240, y, 3000, 300);
        Count.move(3300, y, 2400, 300);
        y += 420;
    }
    PatternLabel.move(240, y, 3000, 300);
    Pattern.move(3300, y, 2400, 300);
    y += 540;
    OKButton.move(1800, y, 1215, 375);
    CancelButton.move(3300, y, 1215, 375);
    move(0, 0, 6000, y + 375 + 240 + 690);
    CountLabel.setVisible(counted);
    Count.setVisible(counted);
    Count.setToolTipText("Type in the number of bytes to insert (1000, or 0x3E8)");
    Pattern.setToolTipText(
        "Type in the bytes to repeat, in HEX separated by spaces (00, or DE AD BE EF)");
    // Set only here, so these are the values for the first showing.
    Count.setText("1");
    Pattern.setText("00");
    OKButton.isDefault = true;
    CancelButton.isCancel = true;

    OKButton.Click = [this] { OKButton_Click(); };
    CancelButton.Click = [this] { CancelButton_Click(); };
    // Unloading takes the same path as Cancel.
    Unload = [this] { CancelButton_Click(); };
}

void PatternWindow::Ask() {
    Show();
    forms::TextBox& first = purpose == Purpose::InsertBytes ? Count : Pattern;
    first.SetFocus();
    // Selects the whole text, so that typing replaces what was left there.
    first.select(0, static_cast<int>(first.text().size()));
}

void PatternWindow::OKButton_Click() {
    const EditorState& st = app.st;
    std::int64_t count = 0;
    if (purpose == Purpose::InsertBytes) {
        // Worked out at each click, because the file's length may have changed since the window
        // was shown. It is both the limit and the figure in the message.
        const std::int64_t most = kMaxFileLength - st.FileLength;
        const std::optional<std::int64_t> n = cursor::ReadCount(Count.text(), most);
        if (!n) {
            ui().MsgBox(
                "The count is not a number of bytes. Type it in decimal (1000) or in "
                "hex after 0x (0x3E8), from 1 to " +
                    convert::DottedNumber(most) + ".",
                vbOKOnly, "Insert Bytes");
            Count.SetFocus();
            return;
        }
        count = *n;
    }
    const convert::StrictHex hex = convert::ReadStrictHex(Pattern.text(), false);
    // Text without any bytes can read as correct hex, so emptiness is tested separately and gets
    // its own message.
    if (!hex.ok || hex.bytes.empty()) {
        ui().MsgBox((hex.ok ? std::string("The fill pattern is empty.")
                            : "The fill pattern holds \"" + hex.badToken +
                                  "\", which is not a byte in hex.") +
                        " Type the bytes as two hex digits each, separated by spaces (00, or "
                        "DE AD BE EF).",
                    vbOKOnly, caption());
        Pattern.SetFocus();
        return;
    }
    // Comes after every check: a refusal returns earlier and leaves the window open with the focus
    // on the box at fault.
    Hide();
    if (purpose == Purpose::InsertBytes)
        app.f.InsertBytes(count, hex.bytes);
    else
        app.f.FillSelection(hex.bytes);
}

void PatternWindow::CancelButton_Click() {
    Hide();
}

}  // namespace vt

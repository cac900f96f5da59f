// Edit mode: the bytes of the Show Window are typed over in the grid tabe.
//
// 1. EnterEdit disables the window but for the grid, edit ("Save") and Cancel,
//    sets InputPending (which freezes the Show Window) and puts the cursor on the
//    chosen cell.
// 2. The cursor handler keeps the cursor inside the file, colours the pair it left
//    (red when typed into) and the pair it reached (the cursor colours).
// 3. A key typed into a number cell is a digit of the display base: two
//    hexadecimal or three decimal digits, or Enter after fewer, complete a byte;
//    a key typed into a character cell is the byte itself. Completing a cell
//    moves the cursor to the next one of the same half.
// The typed values live in the grid only, until Save writes them (save_cancel.cpp).

#include <algorithm>

#include "app/app.h"
#include "convert/ansi.h"
#include "convert/convert.h"
#include "edit/edit_cells.h"
#include "forms/keys.h"

namespace vt {

using namespace forms;

namespace {

/// The number column of the pair that grid column col belongs to.
int numberColumnOf(int col) {
    return col <= 16 ? col : col - 16;
}

}  // namespace

void MainWindow::EnterEdit() {
    if (st.FileName.empty()) return;
    if (app.refuseWhileBusy()) return;
    if (st.FileLength <= 0) {
        ui().MsgBox("The file is empty: there is no byte to edit.", vbOKOnly, "Vantrope");
        return;
    }
    // The typed bytes must have a file to go to: the one shown, unchanged, writable.
    if (refuseChangedFile("Edit mode was not started")) {
        st.InputPending = false;
        RefreshShowWindow();
        return;
    }
    if (refuseReadOnly()) return;
    // While a box holds typed text the grid may show another window than ShowStart
    // (a jump made meanwhile draws nothing); Save would then put the shown bytes at
    // the wrong offsets. The typing is discarded and the grid drawn where it is.
    if (st.InputPending || st.ShowStart != st.LastDrawnStart) {
        st.InputPending = false;
        RefreshShowWindow();
    }

    const bool hex = st.DisplayHex;
    DisableControls(*this);
    st.DisplayHex = hex;
    if (hexop.value() != hex) (hex ? hexop : decop).setValue(true);
    // A file dropped meanwhile would receive the bytes typed for this one.
    acceptsDrops = false;

    st.InputPending = true;
    edit.setCaption("Save");
    CanDo = false;
    tabe.setEnabled(true);
    edit.setEnabled(true);
    Cancel.setEnabled(true);
    // Typing has an undo of its own while edit mode lasts.
    typing_.Clear();
    Menuedit.setEnabled(true);
    updateUndoMenu();
    // The Data Inspector reads the typed cells and types values into them.
    Menutools.setEnabled(true);
    menuinspector.setEnabled(true);
    ui().DoEvents();

    CanDo = true;
    // A double click records the cell as reported, which may lie outside the data
    // cells; the cursor starts on the nearest one.
    tabe.setCol(std::clamp(MScol, 1, 32));
    tabe.setRow(std::clamp(MSrow, 0, 31));
    tabe.setCol(std::max(1, tabe.col()));
    // When the cursor already stood on that cell no move ran the handler: the cursor
    // pair must be coloured all the same.
    tabe_RowColChange();
    ui().DoEvents();
}

void MainWindow::tabe_RowColChange() {
    KCount = 0;
    if (!st.InputPending || !tabe.enabled() || !CanDo) return;

    // Disabled and with CanDo clear, the moves below do not come back here.
    tabe.setEnabled(false);
    const Colour leftNumber = CHanged ? kRed : kWhite;
    const Colour leftCharacter = CHanged ? kRed : kGreen;
    CHanged = false;
    tabe.setVisible(false);
    CanDo = false;

    const int last =
        static_cast<int>(std::min<std::int64_t>(511, st.FileLength - st.ShowStart - 1));
    const int base = tabe.col() <= 16 ? 1 : 17;
    const edit::Cell at =
        edit::KeepInFile({std::clamp(tabe.row(), 0, 31), edit::ByteColumn(tabe.col())}, last);
    RowN = at.row;
    ColN = base + at.col;
    tabe.setCol(ColN);
    tabe.setRow(RowN);

    if (RowP >= 0 && RowP <= 31 && ColP >= 1 && ColP <= 32) {
        cellcol(RowP, numberColumnOf(ColP), leftNumber);
        cellcol(RowP, numberColumnOf(ColP) + 16, leftCharacter);
    }
    cellcol(RowN, numberColumnOf(ColN), kGreen);
    cellcol(RowN, numberColumnOf(ColN) + 16, kWhite);

    ColP = tabe.col();
    RowP = tabe.row();
    CanDo = true;
    tabe.setEnabled(true);
    tabe.setVisible(true);
    tabe.SetFocus();
    app.inspector.Follow();
}

void MainWindow::tabe_KeyPress(int& KeyAscii) {
    // The grid takes keys in edit mode only; it edits no text of its own.
    if (!st.InputPending || !tabe.enabled()) return;
    const int k = KeyAscii;
    KeyAscii = 0;
    if (k < 1 || k > 255 || tabe.col() < 1) return;

    const bool commit = k == vbKeyReturn;
    const bool hex = st.DisplayHex;
    ColP = tabe.col();
    RowP = tabe.row();
    CanDo = false;
    tabe.setVisible(false);

    const edit::Cell next = edit::NextCell({RowP, ColP});
    if (ColP <= 16) {
        // Digits are upper case in the cell; Enter adds nothing to it.
        const std::string digit =
            commit ? "" : std::string(1, static_cast<char>(k >= 'a' && k <= 'z' ? k - 32 : k));
        if (!commit && !edit::IsCellDigit(k, hex)) {
            // not a digit of the display base: ignored
        } else if (commit || KCount == (hex ? 1 : 2)) {
            std::string text = tabe.textMatrix(RowP, ColP) + digit;
            const int v = edit::CellByte(text, hex);
            if (!hex && convert::LeadingNumber(text) > 255) text = "255";
            tabe.setTextMatrix(RowP, ColP, text);
            tabe.setTextMatrix(RowP, ColP + 16,
                               convert::AnsiCharToUtf8(static_cast<unsigned char>(v)));
            tabe.setRow(next.row);
            CanDo = true;
            tabe.setCol(next.col);
        } else if (KCount == 0) {
            CHanged = true;
            tabe.setTextMatrix(RowP, ColP, digit);
            KCount = 1;
        } else {
            CHanged = true;
            tabe.setTextMatrix(RowP, ColP, tabe.textMatrix(RowP, ColP) + digit);
            KCount = 2;
        }
    } else {
        CHanged = true;
        tabe.setTextMatrix(RowP, ColP, convert::AnsiCharToUtf8(static_cast<unsigned char>(k)));
        tabe.setTextMatrix(RowP, ColP - 16, hex ? convert::Hex2(k) : std::to_string(k));
        tabe.setRow(next.row);
        CanDo = true;
        tabe.setCol(next.col);
    }

    CanDo = true;
    tabe.setVisible(true);
    tabe.SetFocus();
}

void MainWindow::popedit_Click() {
    EnterEdit();
}

}  // namespace vt

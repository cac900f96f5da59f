// Leaving edit mode: Save writes every shown byte back at its own offset, Cancel
// throws the typed values away; both redraw the Show Window from the file.
//
// 1. Save asks first; on OK the file is checked to be the one opened, unchanged on
//    disk and writable; then the 512 cells are read in the display base and written
//    in one write, so that a failing write leaves the file as it was, and the file is
//    forced to disk, so a late write error is reported too.
// 2. Either way edit mode ends: the cells edit mode coloured get their normal
//    colours back, no pair counts as typed into, the refresh draws the file as it
//    now is, the window is enabled.

#include "app/app.h"
#include "convert/convert.h"
#include "edit/edit_cells.h"
#include "edit/write_in_place.h"
#include "files/data_file.h"
#include "files/file_error.h"

namespace vt {

using namespace forms;

namespace {

/// Writes the number cells of the shown bytes into the open file and forces them to
/// disk; on a failure tells the user what happened and how much was written.
void writeShownBytes(MainWindow& f) {
    EditorState& st = f.st;
    const std::int64_t count = std::min<std::int64_t>(kShowBytes, st.FileLength - st.ShowStart);
    std::int64_t written = 0;
    const files::FileIdentity before = st.OpenIdentity;
    std::string run(static_cast<std::size_t>(count), '\0');
    std::string old(static_cast<std::size_t>(count), '\0');
    try {
        for (std::int64_t i = 0; i < count; ++i) {
            const int r = static_cast<int>(i / 16), c = static_cast<int>(i % 16);
            run[static_cast<std::size_t>(i)] =
                static_cast<char>(edit::CellByte(f.tabe.textMatrix(r, c + 1), st.DisplayHex));
        }
        // What the bytes were, for the undo: read before anything is written.
        if (st.DataFile.ReadAt(st.ShowStart, old.data(), count) != count)
            throw files::FileError("Cannot read file: " + st.FileName +
                                   ": it is shorter than when it was shown");
        bool wrote = false;
        try {
            edit::WriteInPlace(st, st.ShowStart, run, wrote);
        } catch (const files::FileError&) {
            if (wrote) written = count;
            throw;
        }
        written = count;
    } catch (const files::FileError& e) {
        const std::string done = written == 0 ? std::string("No byte was written.")
                                              : std::string(
                                                    "The bytes were written but could not be "
                                                    "forced to disk; they may be lost.");
        f.ui().MsgBox(std::string("The changes could not be saved:\r\n") + e.what() + "\r\n" + done,
                      vbOKOnly | vbExclamation, "Vantrope");
    }
    // Our own writes moved the modification time; the file is still the one opened.
    if (written > 0) {
        try {
            st.OpenIdentity = st.DataFile.Identity();
        } catch (const files::FileError&) {
        }
    }
    if (written == 0) return;
    // The history keeps the bytes from the first changed one to the last.
    std::int64_t first = 0, last = count - 1;
    while (first < count && run[static_cast<std::size_t>(first)] == old[static_cast<std::size_t>(first)])
        ++first;
    while (last > first && run[static_cast<std::size_t>(last)] == old[static_cast<std::size_t>(last)])
        --last;
    if (first >= count) {
        // Nothing changed; the file's time moved, which the history follows.
        if (st.UndoHistory.BelongsTo(before)) st.UndoHistory.Adopt(st.OpenIdentity);
        return;
    }
    const auto from = static_cast<std::size_t>(first), n = static_cast<std::size_t>(last - first + 1);
    const ViewPlace place{st.ShowStart, st.MarkStart, st.MarkEnd, st.SelStart, st.SelLength};
    history::Entry entry;
    entry.kind = history::Change::Save;
    entry.at = st.ShowStart + first;
    entry.length = last - first + 1;
    entry.kept = history::KeptBytes(old.substr(from, n));
    entry.saved = run.substr(from, n);
    entry.before = entry.after = place;
    f.recordChange(std::move(entry), before, st.FileName);
}

/// Ends what edit mode left on the grid: the cells it coloured (the cursor pair and
/// the typed-into pairs) get their normal colours, so none is left behind on a later
/// window, and no pair counts as typed into, so the next edit mode does not paint
/// the last one red. Mark and hit colours are left to the refresh.
void leaveEditColours(MainWindow& f) {
    f.CHanged = false;
    f.KCount = 0;
    for (int r = 0; r < 32; ++r) {
        for (int c = 1; c <= 16; ++c) {
            const Colour number = f.tabe.cellBack(r, c);
            if (number == kGreen || number == kRed) f.cellcol(r, c, kWhite);
            const Colour character = f.tabe.cellBack(r, c + 16);
            if (character == kWhite || character == kRed) f.cellcol(r, c + 16, kGreen);
        }
    }
}

}  // namespace

bool MainWindow::refuseWhileEditing(const std::string& command) {
    if (edit.caption() != "Save") return false;
    ui().MsgBox("Edit mode is on: save or cancel the changes first, then choose " + command +
                    " again. The typed bytes are kept.",
                vbOKOnly | vbExclamation, "Vantrope");
    return true;
}

void MainWindow::edit_Click() {
    if (edit.caption() == "Edit") {
        MScol = 1;
        MSrow = 0;
        EnterEdit();
        return;
    }
    KCount = 0;
    if (ui().MsgBox("Are you sure you want to save changes ?", vbOKCancel, "Vantrope") == vbOK) {
        // The bytes go into the file shown, as it was shown, or nowhere: a file
        // replaced, cut or grown meanwhile, or made read-only, is not written.
        if (!refuseChangedFile("The changes could not be saved. No byte was written") &&
            !refuseReadOnly()) {
            writeShownBytes(*this);
            hit_ = {};  // its bytes may have been typed over
        }
    }
    tabe.setEnabled(false);
    st.InputPending = false;
    typing_.Clear();
    leaveEditColours(*this);
    RefreshShowWindow();
    EnableControls(*this, "TimVSCR");
    tabe.setEnabled(false);
    edit.setCaption("Edit");
    acceptsDrops = true;
    if (Dstart.enabled()) Dstart.SetFocus();
}

void MainWindow::Cancel_Click() {
    st.InputPending = false;
    typing_.Clear();
    const bool hex = st.DisplayHex;
    DisableControls(*this);
    if (hexop.value() != hex) (hex ? hexop : decop).setValue(true);
    EnableControls(*this, "TimVSCR");
    tabe.setEnabled(false);
    leaveEditColours(*this);
    RefreshShowWindow();
    edit.setCaption("Edit");
    tabe.setEnabled(false);
    acceptsDrops = true;
    if (Dstart.enabled()) Dstart.SetFocus();
}

}  // namespace vt

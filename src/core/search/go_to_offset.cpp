/*
 * Reads the typed offset when OK is clicked and moves the Show Window there. A text that cannot be
 * read brings a message and leaves the window up with the text selected for retyping. Cancel and
 * unloading the window both just hide it.
 */
#include "search/go_to_offset.h"

#include "app/app.h"
#include "navigation/position.h"
#include "search/offset_entry.h"

namespace vt {

using namespace forms;

GoToOffset::GoToOffset(App& a) : Window(a.ui, "GoToOffset", "Go to Offset"), app(a) {
    add(Prompt);
    add(Where);
    add(Forms);
    add(OKButton);
    add(CancelButton);
    Prompt.move(120, 165, 720, 280);
    Where.move(840, 120, 4560, 300);
    Forms.move(120, 540, 5280, 760);
    OKButton.move(2880, 1440, 1200, 375);
    CancelButton.move(4200, 1440, 1200, 375);
    move(0, 0, 5640, 1935 + 690);
    Where.setToolTipText(
        "Type in the offset to show: decimal, hexadecimal after 0x or before h, + or - from "
        "the Show Window's start, or a per cent of the file");
    OKButton.isDefault = true;  // Enter in the box
    CancelButton.isCancel = true;

    OKButton.Click = [this] { OKButton_Click(); };
    CancelButton.Click = [this] { CancelButton_Click(); };
    Unload = [this] { CancelButton_Click(); };
}

void GoToOffset::selectAll() {
    Where.SetFocus();
    Where.select(0, static_cast<int>(Where.text().size()));
}

void GoToOffset::Open() {
    Show();
    selectAll();
}

void GoToOffset::OKButton_Click() {
    MainWindow& f = app.f;
    // Checked before the box is read, so a refusal leaves this window and its text as they are.
    if (f.refuseWhileEditing("Go to Offset")) return;
    const search::OffsetEntry entry =
        search::ReadOffsetEntry(Where.text(), app.st.ShowStart, app.st.FileLength);
    if (!entry.ok) {
        ui().MsgBox(entry.message, vbOKOnly | vbExclamation, "Go to Offset");
        selectAll();
        return;
    }
    Hide();
    showStart(entry.start);
}

void GoToOffset::CancelButton_Click() {
    Hide();
}

void GoToOffset::showStart(std::int64_t start) {
    // The start can lie outside the file here: "-0x10" typed with the Show Window at 5 gives 5 -
    // 16 = -11. StartForStartEntry bounds it.
    app.f.showFrom(navigation::StartForStartEntry(start, app.st.FileLength));
}

}  // namespace vt

// The Open dialog.
//
// 1. The lists and CurrentDir are kept in step by FileDialog.
// 2. Clicking a file fills the name box and the size label; a double click loads.
// 3. Load checks the name first, so a typo never creates or opens anything, then
//    hides the dialog and opens the file from the folder shown; an empty file or a
//    failure shows the dialog again.

#include "dialogs/loader.h"

#include "app/app.h"
#include "convert/convert.h"
#include "dialogs/place_control.h"
#include "files/file_error.h"
#include "files/file_system.h"

namespace vt {

using namespace forms;

Loader::Loader(App& a) : FileDialog(a, "Loader", "Open File"), st(a.st) {
    addAt(Fload, 4200, 60, 1215, 375);
    addAt(Cancel, 4200, 495, 1215, 375);
    addAt(Label1, 4200, 2640, 1215, 255);
    addAt(Labsize, 4200, 2955, 1215, 255);
    // Opens roomier than its minimum size; the anchor layout fills the space.
    move(0, 0, 9000, 6600);
    Fload.isDefault = true;
    Cancel.isCancel = true;

    Flist.Click = [this] { Flist_Click(); };
    Flist.DblClick = [this] { Flist_DblClick(); };
    Fload.Click = [this] { Fload_Click(); };
    Cancel.Click = [this] { Cancel_Click(); };
    // The dialog is only ever hidden: closing its window is a Cancel.
    Unload = [this] { Cancel_Click(); };
    Resize = [this] { Form_Resize(); };
    // The design places the controls for the minimum size; lay them out once for the
    // size the dialog first opens at.
    Load = [this] { Form_Resize(); };
}

void Loader::Flist_Click() {
    const std::string name = Flist.fileName();
    Ftext.setText(name);
    const std::int64_t length = files::FileLengthOf(JoinPath(Flist.path(), name));
    Labsize.setCaption(length < 0 ? "0" : convert::SizeText(length, ui().DecimalSeparator()));
}

void Loader::Flist_DblClick() {
    const std::string name = Flist.fileName();
    Ftext.setText(name);
    const std::int64_t length = files::FileLengthOf(shownFolder() + name);
    Labsize.setCaption(length < 0 ? "0" : convert::SizeText(length, ui().DecimalSeparator()));
    Fload_Click();
}

void Loader::Fload_Click() {
    if (app.refuseWhileBusy()) return;
    const std::string name = Ftext.text();
    if (name.empty()) {
        ui().MsgBox("Type the name of the file to open, or choose it in the list of files.",
                    vbOKOnly | vbExclamation, "Vantrope");
        return;
    }
    // The folder the dialog shows: CurrentDir may have moved meanwhile (a file
    // dropped on the main window), and the user chose the name among these files.
    const std::string folder = shownFolder();
    const std::string path = folder + name;
    if (files::FileLengthOf(path) < 0 && !files::IsDirectory(path)) {
        ui().MsgBox("There is no file of this name:\r\n" + path, vbOKOnly | vbExclamation,
                    "Vantrope");
        return;
    }

    if (app.f.refuseWhileEditing("Load")) return;
    Hide();
    // The open file is let go only once the new one is open (TryOpenFile).
    if (!app.f.TryOpenFile(path)) {
        Show();
        return;
    }
    // The dialogs keep their folder for a device: its own (/dev) holds no files to save.
    if (!st.OpenIdentity.isDevice) st.CurrentDir = folder;
    // An empty file is the open one too: the main window shows it, not the last one.
    app.f.RefreshShowWindow();
    if (st.FileLength == 0) {
        ui().MsgBox("FIle has dimension 0", vbOKOnly | vbCritical, "Error !");
        Show();
    }
}

void Loader::Cancel_Click() {
    Hide();
    app.f.Show();
}

void Loader::Form_Resize() {
    if (!keepMinimumSize()) return;
    using dialogs::PlaceControl;
    PlaceControl(*this, Fload, {.tag = "r"});
    PlaceControl(*this, Labsize, {.tag = "rb"});
    PlaceControl(*this, Cancel, {.tag = "r"});
    PlaceControl(*this, Label1, {.tag = "r", .above = Labsize});
    placeLists(Fload);
}

}  // namespace vt

// The Open dialog.
//
// 1. The drive list probes a chosen volume and moves the folder list to it; the
//    folder list carries the file list and CurrentDir (one trailing separator).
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

namespace {

struct Design {
    Control* control;
    double left, top, width, height;
};

std::string withSeparator(std::string dir) {
    if (dir.empty() || !files::IsPathSeparator(dir.back())) dir += files::PathSeparator();
    return dir;
}

bool canList(const std::string& folder) {
    try {
        files::ListDirectory(folder);
        return true;
    } catch (const files::FileError&) {
        return false;
    }
}

}  // namespace

Loader::Loader(App& a) : Window(a.ui, "Loader", "Open File"), app(a), st(a.st) {
    const Design design[] = {
        {&Drive1, 60, 60, 4000, 315},     {&Dlist, 60, 435, 1960, 2460},
        {&Flist, 2100, 435, 1960, 2460},  {&Ftext, 60, 2955, 4000, 315},
        {&Fload, 4200, 60, 1215, 375},    {&Cancel, 4200, 495, 1215, 375},
        {&Label1, 4200, 2640, 1215, 255}, {&Labsize, 4200, 2955, 1215, 255},
    };
    for (const Design& d : design) {
        add(*d.control);
        d.control->move(d.left, d.top, d.width, d.height);
    }
    // Opens roomier than its minimum size; the anchor layout fills the space.
    move(0, 0, 9000, 6600);
    Fload.isDefault = true;
    Cancel.isCancel = true;

    Drive1.Change = [this] { Drive1_Change(); };
    Dlist.Change = [this] { Dlist_Change(); };
    Flist.Click = [this] { Flist_Click(); };
    Flist.DblClick = [this] { Flist_DblClick(); };
    Fload.Click = [this] { Fload_Click(); };
    Cancel.Click = [this] { Cancel_Click(); };
    // The dialog is only ever hidden: closing its window is a Cancel.
    Unload = [this] { Cancel_Click(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    // The design places the controls for the minimum size; lay them out once for the
    // size the dialog first opens at.
    Load = [this] { Form_Resize(); };
}

void Loader::Drive1_Change() {
    // Pointing the drive list at the drive of the folder already listed moves nothing.
    if (!Dlist.path().empty() && DriveOfPath(Dlist.path(), Drive1.items()) == Drive1.drive())
        return;
    try {
        files::ListDirectory(Drive1.drive());  // a volume without a medium fails here
        Dlist.setPath(Drive1.drive());
    } catch (const files::FileError&) {
        ui().MsgBox("Drive is not present", vbOKOnly | vbExclamation, "System Message");
        Drive1.setDrive(Dlist.path());
    }
}

void Loader::Dlist_Change() {
    try {
        Flist.setPath(Dlist.path());
    } catch (const files::FileError&) {
        Flist.refresh();  // listed a moment ago; it went away in between
    }
    st.CurrentDir = withSeparator(Dlist.path());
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

    Hide();
    // The open file is let go only once the new one is open (TryOpenFile).
    if (!app.f.TryOpenFile(path)) {
        Show();
        return;
    }
    st.CurrentDir = folder;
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

void Loader::Form_Activate() {
    Drive1.refresh();
    Dlist.refresh();
    Flist.refresh();
}

void Loader::Form_Resize() {
    if (windowState() == WindowState::Minimized) return;
    if (width() < kMinWidth) setWidth(kMinWidth);
    if (height() < kMinHeight) setHeight(kMinHeight);

    using dialogs::PlaceControl;
    PlaceControl(*this, Fload, {.tag = "r"});
    PlaceControl(*this, Labsize, {.tag = "rb"});
    PlaceControl(*this, Cancel, {.tag = "r"});
    PlaceControl(*this, Drive1, {.widthTo = Fload});
    PlaceControl(*this, Ftext, {.tag = "b", .widthTo = Fload});
    PlaceControl(*this, Label1, {.tag = "r", .above = Labsize});
    PlaceControl(*this, Dlist, {.below = Drive1, .widthTo = 35, .heightTo = Ftext});
    PlaceControl(*this, Flist,
                 {.rightOf = Dlist, .below = Drive1, .widthTo = Fload, .heightTo = Ftext});
}

std::string Loader::shownFolder() const {
    return Dlist.path().empty() ? st.CurrentDir : withSeparator(Dlist.path());
}

void Loader::pointAt(const std::string& folder) {
    std::string dir = NormalFolder(folder);
    while (!canList(dir) && ParentFolder(dir) != dir) dir = ParentFolder(dir);
    Drive1.refresh();
    Drive1.setDrive(dir);
    try {
        Dlist.setPath(dir);
        Flist.setPath(dir);
    } catch (const files::FileError&) {
        return;  // not even the root can be listed: the lists stay as they were
    }
    st.CurrentDir = withSeparator(Dlist.path());
}

}  // namespace vt

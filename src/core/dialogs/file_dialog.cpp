#include "dialogs/file_dialog.h"

#include "app/app.h"
#include "files/file_error.h"
#include "files/file_system.h"

namespace vt {

using namespace forms;

namespace {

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

FileDialog::FileDialog(App& a, std::string name, std::string caption)
    : Window(a.ui, std::move(name), std::move(caption)), app(a) {
    addAt(Drive1, 60, 60, 4000, 315);
    addAt(Dlist, 60, 435, 1960, 2460);
    addAt(Flist, 2100, 435, 1960, 2460);
    addAt(Ftext, 60, 2955, 4000, 315);
    // The name box has the focus when the dialog first shows, so a name typed at once
    // goes there and Enter takes it; later shows keep where the user left the focus.
    Ftext.SetFocus();
    Drive1.Change = [this] { Drive1_Change(); };
    Dlist.Change = [this] { Dlist_Change(); };
    Activate = [this] { Form_Activate(); };
}

void FileDialog::Drive1_Change() {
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

void FileDialog::Dlist_Change() {
    try {
        Flist.setPath(Dlist.path());
    } catch (const files::FileError&) {
        Flist.refresh();  // listed a moment ago; it went away in between
    }
    app.st.CurrentDir = withSeparator(Dlist.path());
}

void FileDialog::Form_Activate() {
    Drive1.refresh();
    Dlist.refresh();
    Flist.refresh();
}

void FileDialog::pointAt(const std::string& folder) {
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
    app.st.CurrentDir = withSeparator(Dlist.path());
}

void FileDialog::followCurrentDir() {
    if (Dlist.path().empty() || shownFolder() != withSeparator(app.st.CurrentDir)) {
        pointAt(app.st.CurrentDir);
    } else {
        Form_Activate();
    }
}

std::string FileDialog::shownFolder() const {
    return Dlist.path().empty() ? app.st.CurrentDir : withSeparator(Dlist.path());
}

void FileDialog::addAt(Control& c, double left, double top, double width, double height) {
    add(c);
    c.move(left, top, width, height);
}

bool FileDialog::keepMinimumSize() {
    if (windowState() == WindowState::Minimized) return false;
    if (width() < kMinWidth) setWidth(kMinWidth);
    if (height() < kMinHeight) setHeight(kMinHeight);
    return true;
}

void FileDialog::placeLists(const Control& button, const dialogs::Placement& name) {
    using dialogs::PlaceControl;
    PlaceControl(*this, Drive1, {.widthTo = button});
    PlaceControl(*this, Ftext, name);
    PlaceControl(*this, Dlist, {.below = Drive1, .widthTo = 35, .heightTo = Ftext});
    PlaceControl(*this, Flist,
                 {.rightOf = Dlist, .below = Drive1, .widthTo = button, .heightTo = Ftext});
}

void FileDialog::placeLists(const Control& button) {
    placeLists(button, {.tag = "b", .widthTo = button});
}

}  // namespace vt

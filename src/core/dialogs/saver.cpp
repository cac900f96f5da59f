// The Save dialog.
//
// 1. The lists and CurrentDir are kept in step by FileDialog; the first show starts
//    them in CurrentDir, later shows keep the folder last shown.
// 2. Save takes the typed name, a double click the listed one; the target is that
//    name in the folder the dialog shows. The open file itself, a folder, an open
//    file changed on disk are reported before anything is asked or written.
// 3. An existing target is overwritten only on OK (the two questions are worded
//    differently); then the range save runs. After a completed Save As the editor
//    works on the new file; after Save Chunk or a cancel it stays where it was.

#include "dialogs/saver.h"

#include "app/app.h"
#include "convert/paths.h"
#include "files/file_error.h"
#include "files/file_identity.h"
#include "files/file_system.h"
#include "transfer/save_range.h"

namespace vt {

using namespace forms;

namespace {

constexpr const char* kTitle = "Vantrope";

}  // namespace

Saver::Saver(App& a) : FileDialog(a, "Saver", kSaveAsCaption) {
    addAt(Fsave, 4200, 60, 1215, 375);
    addAt(Cancel, 4200, 495, 1215, 375);
    // Opens roomier than its minimum size; the anchor layout fills the space.
    move(0, 0, 9000, 6600);
    Fsave.isDefault = true;
    Cancel.isCancel = true;

    Flist.Click = [this] { Flist_Click(); };
    Flist.DblClick = [this] { Flist_DblClick(); };
    Fsave.Click = [this] { Fsave_Click(); };
    Cancel.Click = [this] { Cancel_Click(); };
    // The dialog is only ever hidden: closing its window is a Cancel.
    Unload = [this] { Cancel_Click(); };
    Resize = [this] { Form_Resize(); };
    Load = [this] { Form_Load(); };
}

void Saver::Form_Load() {
    pointAt(app.st.CurrentDir);
    Form_Resize();
}

void Saver::Flist_Click() {
    Ftext.setText(Flist.fileName());
}

void Saver::Flist_DblClick() {
    const std::string name = Flist.fileName();
    if (!name.empty()) confirm(name, true);
}

void Saver::Fsave_Click() {
    confirm(Ftext.text(), false);
}

void Saver::Cancel_Click() {
    Hide();
}

void Saver::Form_Resize() {
    if (!keepMinimumSize()) return;
    dialogs::PlaceControl(*this, Fsave, {.tag = "r"});
    dialogs::PlaceControl(*this, Cancel, {.tag = "r"});
    placeLists(Fsave);
}

void Saver::confirm(const std::string& name, bool fromList) {
    if (app.refuseWhileBusy()) return;
    // A name of blanks alone is a slip of the keyboard, not a file anyone wants.
    if (name.find_first_not_of(' ') == std::string::npos) {
        ui().MsgBox("Type the name of the file to save to, or choose it in the list of files.",
                    vbOKOnly | vbExclamation, kTitle);
        return;
    }
    const bool saveAs = caption() == kSaveAsCaption;
    // Save As switches files, which would leave the typed bytes and edit mode behind.
    if (saveAs && app.f.refuseWhileEditing("Save As")) return;
    // The dialog does not block the main window: Save As saves the file as it is now;
    // a Chunk is saved only from the file it was chosen in, unchanged since.
    const std::int64_t first = saveAs ? 0 : st;
    const std::int64_t last = saveAs ? app.st.FileLength - 1 : en;
    if (!saveAs && (!ShownFor || !files::Unchanged(*ShownFor, app.st.OpenIdentity))) {
        ui().MsgBox("The open file was changed since the Save dialog was shown, so the Chunk from " +
                        std::to_string(st) + " to " + std::to_string(en) +
                        " was not saved: it would not hold the bytes it held then. Choose Save "
                        "Chunk again.",
                    vbOKOnly | vbExclamation, kTitle);
        Hide();
        return;
    }
    Hide();
    // The folder shown is the one chosen, even when the Open dialog moved CurrentDir
    // since this dialog was last used.
    const std::string folder = shownFolder();
    if (!folder.empty()) app.st.CurrentDir = folder;
    const std::string target = app.st.CurrentDir + name;

    auto refuse = [this](const std::string& why) {
        ui().MsgBox(why, vbOKOnly | vbExclamation, kTitle);
        Show();
    };
    if (std::string refused =
            transfer::SaveRefusal(app, target, transfer::SavedLength(app.st, first, last),
                                  std::clamp<std::int64_t>(first, 0, app.st.FileLength));
        !refused.empty()) {
        refuse(refused);
        return;
    }
    if (files::IdentityOf(target)) {
        const std::string stored = files::NameOfPath(convert::LongPathOf(target));
        const std::string question =
            fromList ? "File " + stored + " exist, do you want to overwrite"
                     : "File  '" + stored + "'  exist, do you want to overwrite ?";
        if (ui().MsgBox(question, vbOKCancel, kTitle) != vbOK) return;
    }

    transfer::SaveResult result;
    try {
        result = transfer::SaveRange(app, target, first, last);
    } catch (const files::FileError& e) {
        if (app.ended()) return;
        app.progform.Break = false;
        refuse("The file was not saved:\r\n" + target + "\r\n\r\n" + e.what());
        return;
    }
    if (app.ended()) return;  // Exit was chosen meanwhile: nothing more to show

    if (!result.cancelled && result.outcome != files::FileReplacement::Outcome::Replaced) {
        ui().MsgBox("The existing file could not be replaced:\r\n" + target +
                        "\r\nThe saved bytes are in:\r\n" + result.path,
                    vbOKOnly | vbExclamation, kTitle);
    }
    if (saveAs && !result.cancelled) {
        const bool inPlace = result.outcome == files::FileReplacement::Outcome::Replaced;
        const std::string saved = inPlace ? target : result.path;
        try {
            app.f.OpenFile(saved);
        } catch (const files::FileError& e) {
            // The copy is complete; only the switch to it failed.
            ui().MsgBox("The file was saved as " + saved +
                            ", but it could not be opened; the editor stays on " + app.st.FileName +
                            ".\r\n\r\n" + e.what(),
                        vbOKOnly | vbExclamation, kTitle);
        }
    }
    app.progform.Break = false;
    app.f.RefreshShowWindow();
}

}  // namespace vt

// The split target window.
//
// 1. The lists follow CurrentDir (FileDialog); a click copies a file's name into
//    the base name box.
// 2. ActionB (or a double click, which hides the window first) checks the split
//    the base name gives, refuses it with a message when it could not run, and
//    otherwise records "split", or "del&split" when the first part exists, and asks.

#include "splitjoin/fsel.h"

#include "app/app.h"
#include "dialogs/place_control.h"
#include "splitjoin/plans.h"

namespace vt {

using namespace forms;

Fsel::Fsel(App& a) : FileDialog(a, "Fsel", "Split"), st(a.st) {
    addAt(ActionB, 4200, 60, 1215, 375);
    addAt(Cancel, 4200, 495, 1215, 375);
    addAt(HelpSJ, 4200, 2895, 1215, 375);
    Ftext.setText("Basename.000");
    // Opens roomier than its minimum size; the anchor layout fills the space.
    move(0, 0, 9000, 6600);
    ActionB.isDefault = true;
    Cancel.isCancel = true;

    Flist.Click = [this] { Flist_Click(); };
    Flist.DblClick = [this] { Flist_DblClick(); };
    ActionB.Click = [this] { ActionB_Click(); };
    Cancel.Click = [this] { Cancel_Click(); };
    HelpSJ.Click = [this] { HelpSJ_Click(); };
    // Only ever hidden: closing the window is a Cancel.
    Unload = [this] { Cancel_Click(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    Load = [this] { Form_Resize(); };
}

void Fsel::Form_Activate() {
    followCurrentDir();
}

void Fsel::Flist_Click() {
    Ftext.setText(Flist.fileName());
}

void Fsel::ActionB_Click() {
    recordSplit(Ftext.text());
}

void Fsel::Flist_DblClick() {
    Hide();
    if (!recordSplit(Flist.fileName())) Show();
}

void Fsel::Cancel_Click() {
    Hide();
}

void Fsel::HelpSJ_Click() {
    app.helpsplit.ShowHelp();
}

void Fsel::Form_Resize() {
    if (!keepMinimumSize()) return;
    using dialogs::PlaceControl;
    PlaceControl(*this, ActionB, {.tag = "r"});
    PlaceControl(*this, Cancel, {.tag = "r"});
    placeLists(ActionB);
    PlaceControl(*this, HelpSJ, {.tag = "rb"});
}

bool Fsel::recordSplit(const std::string& name) {
    if (app.refuseWhileBusy()) return false;
    const std::string base = shownFolder() + name;
    const splitjoin::SplitCheck check = splitjoin::CheckSplit(app, base, app.divide.CHsize);
    if (!check.refusal.empty()) {
        ui().MsgBox(check.refusal, vbOKOnly | vbExclamation, "Vantrope");
        return false;
    }
    app.divide.BSfile = base;
    SplitSource = st.OpenIdentity;
    // What "del&split" deletes starts at the first part, so that is what is asked about.
    if (!check.plan.earlier.empty()) {
        app.dialog.Ask("del&split", "Warning, file " + check.plan.earlier.front() +
                                        " exist, going ahead will delete it and every other "
                                        "files of the previous splitting");
    } else {
        app.dialog.Ask("split", "Split current file ?");
    }
    return true;
}

}  // namespace vt

// The split target window.
//
// 1. The drive list probes a chosen volume; the folder list carries the file list
//    and CurrentDir (one trailing separator); a click copies a file's name into
//    the base name box.
// 2. ActionB (or a double click, which hides the window first) checks the split
//    the base name gives, refuses it with a message when it could not run, and
//    otherwise records "split", or "del&split" when the first part exists, and asks.

#include "splitjoin/fsel.h"

#include "app/app.h"
#include "dialogs/place_control.h"
#include "files/file_error.h"
#include "files/file_system.h"
#include "splitjoin/plans.h"

namespace vt {

using namespace forms;

namespace {

struct Design {
    Control* control;
    double left, top, width, height;
};

}  // namespace

Fsel::Fsel(App& a) : Window(a.ui, "Fsel", "Split"), app(a), st(a.st) {
    const Design design[] = {
        {&Drive1, 60, 60, 4000, 315},     {&Dlist, 60, 435, 1960, 2100},
        {&Flist, 2100, 435, 1960, 2100},  {&Ftext, 60, 2595, 4000, 315},
        {&ActionB, 4200, 60, 1215, 375},  {&Cancel, 4200, 495, 1215, 375},
        {&HelpSJ, 4200, 2535, 1215, 375},
    };
    for (const Design& d : design) {
        add(*d.control);
        d.control->move(d.left, d.top, d.width, d.height);
    }
    Ftext.setText("Basename.000");
    move(0, 0, 8000, 5400);
    ActionB.isDefault = true;
    Cancel.isCancel = true;

    Drive1.Change = [this] { Drive1_Change(); };
    Dlist.Change = [this] { Dlist_Change(); };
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
    lists_.show(st.CurrentDir);
}

void Fsel::Drive1_Change() {
    lists_.driveChanged();
}

void Fsel::Dlist_Change() {
    lists_.folderChanged();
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
    if (windowState() == WindowState::Minimized) return;
    if (width() < kMinWidth) setWidth(kMinWidth);
    if (height() < kMinHeight) setHeight(kMinHeight);
    using dialogs::PlaceControl;
    PlaceControl(*this, ActionB, {.tag = "r"});
    PlaceControl(*this, Cancel, {.tag = "r"});
    PlaceControl(*this, Drive1, {.widthTo = ActionB});
    PlaceControl(*this, Ftext, {.tag = "b", .widthTo = ActionB});
    PlaceControl(*this, Dlist, {.below = Drive1, .widthTo = 35, .heightTo = Ftext});
    PlaceControl(*this, Flist,
                 {.rightOf = Dlist, .below = Drive1, .widthTo = ActionB, .heightTo = Ftext});
    PlaceControl(*this, HelpSJ, {.tag = "rb"});
}

bool Fsel::recordSplit(const std::string& name) {
    if (app.refuseWhileBusy()) return false;
    const std::string base = st.CurrentDir + name;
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

// The join window.
//
// 1. The lists follow CurrentDir as in the split target window; the file list
//    takes Ctrl and Shift, and every click updates the click order, which Ftext
//    shows as the join list (each name quoted, followed by a blank).
// 2. ActionB takes Ftext as typed (quotes added at the ends where missing), a
//    double click the clicked file alone; the join is checked, refused with a
//    message when it could not run, and otherwise recorded and asked about.

#include "splitjoin/fjoin.h"

#include "app/app.h"
#include "dialogs/place_control.h"
#include "files/file_identity.h"
#include "forms/keys.h"
#include "splitjoin/join_list.h"
#include "splitjoin/plans.h"

namespace vt {

using namespace forms;

namespace {

struct Design {
    Control* control;
    double left, top, width, height;
};

}  // namespace

Fjoin::Fjoin(App& a) : Window(a.ui, "Fjoin", "Join"), app(a), st(a.st) {
    const Design design[] = {
        {&Drive1, 60, 60, 4000, 315},     {&Dlist, 60, 435, 1960, 1395},
        {&Flist, 2100, 435, 1960, 1395},  {&Ftext, 60, 1890, 4000, 315},
        {&Ljoin, 60, 2325, 1215, 255},    {&Dest, 1335, 2265, 4045, 315},
        {&ActionB, 4200, 60, 1215, 375},  {&Cancel, 4200, 495, 1215, 375},
        {&HelpSJ, 4200, 1830, 1215, 375},
    };
    for (const Design& d : design) {
        add(*d.control);
        d.control->move(d.left, d.top, d.width, d.height);
    }
    Flist.multiSelect = true;
    Ftext.setText("Basefile");
    Dest.setText("Destination");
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
    Unload = [this] { Cancel_Click(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    Load = [this] { Form_Resize(); };
}

void Fjoin::Form_Activate() {
    lists_.show(st.CurrentDir);
    // Files that went away meanwhile leave the order; the others keep their places.
    const std::vector<std::string> before = order_.names();
    order_.keepOnly(Flist.selectedFiles());
    if (order_.names() != before) Ftext.setText(splitjoin::JoinListText(order_.names()));
}

void Fjoin::Drive1_Change() {
    lists_.driveChanged();
}

void Fjoin::Dlist_Change() {
    lists_.folderChanged();
    order_.clear();
}

void Fjoin::Flist_Click() {
    const int index = Flist.listIndex();
    if (index < 0) return;
    const int shift = Flist.clickShift();
    order_.click(Flist.fileName(), Flist.selected(index), (shift & vbCtrlMask) != 0,
                 (shift & vbShiftMask) != 0, Flist.selectedFiles());
    Ftext.setText(splitjoin::JoinListText(order_.names()));
}

void Fjoin::ActionB_Click() {
    recordJoin(splitjoin::StoredJoinList(Ftext.text()));
}

void Fjoin::Flist_DblClick() {
    const std::string name = Flist.fileName();
    if (!name.empty()) recordJoin("\"" + name + "\"");
}

void Fjoin::Cancel_Click() {
    Hide();
}

void Fjoin::HelpSJ_Click() {
    app.helpsplit.ShowHelp();
}

void Fjoin::Form_Resize() {
    if (windowState() == WindowState::Minimized) return;
    if (width() < kMinWidth) setWidth(kMinWidth);
    if (height() < kMinHeight) setHeight(kMinHeight);
    using dialogs::PlaceControl;
    PlaceControl(*this, ActionB, {.tag = "r"});
    PlaceControl(*this, Ljoin, {.tag = "b"});
    PlaceControl(*this, Dest, {.tag = "b", .rightOf = Ljoin, .widthTo = 200});
    PlaceControl(*this, Cancel, {.tag = "r"});
    PlaceControl(*this, Drive1, {.widthTo = ActionB});
    PlaceControl(*this, Ftext, {.widthTo = ActionB, .above = Dest});
    PlaceControl(*this, Dlist, {.below = Drive1, .widthTo = 35, .heightTo = Ftext});
    PlaceControl(*this, Flist,
                 {.rightOf = Dlist, .below = Drive1, .widthTo = ActionB, .heightTo = Ftext});
    PlaceControl(*this, HelpSJ, {.tag = "r", .above = Dest});
}

void Fjoin::recordJoin(const std::string& list) {
    if (app.refuseWhileBusy()) return;
    const std::string destination = st.CurrentDir + Dest.text();
    const splitjoin::JoinCheck check = splitjoin::CheckJoin(app, st.CurrentDir, list, destination);
    if (!check.refusal.empty()) {
        ui().MsgBox(check.refusal, vbOKOnly | vbExclamation, "Vantrope");
        return;
    }
    app.divide.BSfile = list;
    app.divide.DSfile = destination;
    JoinFolder = st.CurrentDir;
    if (files::IdentityOf(destination)) {
        app.dialog.Ask("del&join",
                       "Warning, file " + destination + " exists, do you want to overwrite ? ");
    } else {
        app.dialog.Ask("join", "Join files as " + destination + " ? ");
    }
}

}  // namespace vt

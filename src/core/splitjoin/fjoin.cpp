// The join window.
//
// 1. The lists follow CurrentDir (FileDialog); the file list takes Ctrl and Shift,
//    and every click updates the click order, which Ftext shows as the join list
//    (each name quoted, followed by a blank).
// 2. ActionB takes Ftext as typed (quotes added at the ends where missing), a
//    double click the clicked file alone; the join is checked, refused with a
//    message when it could not run, and otherwise recorded and asked about.

#include "splitjoin/fjoin.h"

#include "app/app.h"
#include "dialogs/place_control.h"
#include "files/file_identity.h"
#include "files/os_io.h"
#include "forms/keys.h"
#include "splitjoin/join_list.h"
#include "splitjoin/plans.h"
#include "transfer/leftover_offer.h"

namespace vt {

using namespace forms;

Fjoin::Fjoin(App& a) : SplitJoinDialog(a, "Fjoin", "Join", "Join", 1830) {
    Dlist.setHeight(1395);
    Flist.setHeight(1395);
    Ftext.setTop(1890);
    addAt(Ljoin, 60, 2325, 1215, 255);
    addAt(Dest, 1335, 2265, 4045, 315);
    Flist.multiSelect = true;
    Ftext.setText("Basefile");
    Dest.setText("Destination");

    Dlist.Change = [this] { Dlist_Change(); };
    Flist.Click = [this] { Flist_Click(); };
    Flist.DblClick = [this] { Flist_DblClick(); };
    ActionB.Click = [this] { ActionB_Click(); };
    Activate = [this] { Form_Activate(); };
    Resize = [this] { Form_Resize(); };
    Load = [this] { Form_Resize(); };
}

void Fjoin::Form_Activate() {
    followCurrentDir();
    // Files that went away meanwhile leave the order; the others keep their places.
    const std::vector<std::string> before = order_.names();
    order_.keepOnly(Flist.selectedFiles());
    if (order_.names() != before) Ftext.setText(splitjoin::JoinListText(order_.names()));
}

void Fjoin::Dlist_Change() {
    FileDialog::Dlist_Change();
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

void Fjoin::Form_Resize() {
    if (!keepMinimumSize()) return;
    using dialogs::PlaceControl;
    PlaceControl(*this, ActionB, {.tag = "r"});
    PlaceControl(*this, Ljoin, {.tag = "b"});
    PlaceControl(*this, Dest, {.tag = "b", .rightOf = Ljoin, .widthTo = 200});
    PlaceControl(*this, Cancel, {.tag = "r"});
    placeLists(ActionB, {.widthTo = ActionB, .above = Dest});
    PlaceControl(*this, HelpSJ, {.tag = "r", .above = Dest});
}

void Fjoin::recordJoin(const std::string& list) {
    if (app.refuseWhileBusy()) return;
    const std::string folder = shownFolder();
    const std::string destination = folder + Dest.text();
    // What a killed join left beside its destination is dealt with first.
    transfer::OfferLeftovers(app, {destination});
    const splitjoin::JoinCheck check = splitjoin::CheckJoin(app, folder, list, destination);
    if (!check.refusal.empty()) {
        ui().MsgBox(check.refusal, vbOKOnly | vbExclamation, "Vantrope");
        return;
    }
    app.divide.BSfile = list;
    app.divide.DSfile = destination;
    JoinFolder = folder;
    if (files::IdentityOf(destination)) {
        // A link is followed as Save As follows it: the question names the file replaced.
        files::os::FileId entry;
        std::string real;
        const std::string shown = files::os::IdentityOfEntry(destination, entry).Ok() &&
                                          entry.isLink &&
                                          files::os::RealPathOf(destination, real).Ok()
                                      ? destination + " (a link to " + real + ")"
                                      : destination;
        app.dialog.Ask("del&join", "Warning, file " + shown + " exists, do you want to overwrite ? ");
    } else {
        app.dialog.Ask("join", "Join files as " + destination + " ? ");
    }
}

}  // namespace vt

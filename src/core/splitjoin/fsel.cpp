// The split target window.
//
// 1. The lists follow CurrentDir (FileDialog); a click copies a file's name into
//    the base name box.
// 2. ActionB (or a double click, which hides the window first) checks the split
//    the base name gives, refuses it with a message when it could not run, and
//    otherwise records "split", or "del&split" when the first part exists, and asks
//    (naming the checksum list when only that exists).

#include "splitjoin/fsel.h"

#include "app/app.h"
#include "dialogs/place_control.h"
#include "files/file_identity.h"
#include "splitjoin/checksum_list.h"
#include "splitjoin/plans.h"
#include "transfer/leftover_offer.h"

namespace vt {

using namespace forms;

Fsel::Fsel(App& a) : SplitJoinDialog(a, "Fsel", "Split", "Split", 2895) {
    Ftext.setText("Basename.000");
    Flist.Click = [this] { Flist_Click(); };
    Flist.DblClick = [this] { Flist_DblClick(); };
    ActionB.Click = [this] { ActionB_Click(); };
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
    // What a killed split left among these parts is dealt with before anything is asked.
    transfer::OfferLeftovers(app, splitjoin::PartNamesOf(base));
    const splitjoin::SplitCheck check = splitjoin::CheckSplit(app, base, app.divide.CHsize);
    if (!check.refusal.empty()) {
        ui().MsgBox(check.refusal, vbOKOnly | vbExclamation, "Vantrope");
        return false;
    }
    app.divide.BSfile = base;
    SplitSource = st.OpenIdentity;
    ConfirmedParts = check.plan.existing;
    // One question names every existing file the split replaces, before any is.
    const std::string warning = splitjoin::ExistingPartsWarning(check.plan);
    // What "del&split" deletes starts at the first part, so that is what is asked about.
    if (!check.plan.earlier.empty()) {
        app.dialog.Ask("del&split", "Warning, file " + check.plan.earlier.front() +
                                        " exist, going ahead will delete it and every other "
                                        "files of the previous splitting" +
                                        (warning.empty() ? "" : "\r\n" + warning));
    } else {
        const std::string list = splitjoin::ChecksumListPath(check.plan.names.name(0));
        const std::string question =
            files::IdentityOf(list)
                ? "Warning, file " + list + " exists, going ahead will replace it. Split current "
                                            "file ?"
                : std::string("Split current file ?");
        app.dialog.Ask("split", warning.empty() ? question : question + "\r\n" + warning);
    }
    return true;
}

}  // namespace vt

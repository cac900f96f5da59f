#include "splitjoin/split_join_dialog.h"

#include "app/app.h"

namespace vt {

SplitJoinDialog::SplitJoinDialog(App& a, std::string name, std::string caption, std::string action,
                                 double helpTop)
    : FileDialog(a, std::move(name), std::move(caption)),
      st(a.st),
      ActionB("ActionB", std::move(action)) {
    addAt(ActionB, 4200, 60, 1215, 375);
    addAt(Cancel, 4200, 495, 1215, 375);
    addAt(HelpSJ, 4200, helpTop, 1215, 375);
    // Opens roomier than its minimum size; the anchor layout fills the space.
    move(0, 0, 9000, 6600);
    ActionB.isDefault = true;
    Cancel.isCancel = true;
    Cancel.Click = [this] { Cancel_Click(); };
    HelpSJ.Click = [this] { HelpSJ_Click(); };
    // Only ever hidden: closing the window is a Cancel.
    Unload = [this] { Cancel_Click(); };
}

void SplitJoinDialog::Cancel_Click() {
    Hide();
}

void SplitJoinDialog::HelpSJ_Click() {
    app.helpsplit.ShowHelp();
}

}  // namespace vt

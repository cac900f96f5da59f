#pragma once
// The join window `Fjoin`: the files to join and the destination. A click in the
// file list chooses one file (it is joined with the parts its checksum list names,
// or without a list with the parts that follow it); Ctrl and Shift select several,
// joined in the order they were chosen, which the window keeps itself and shows as
// the quoted list in Ftext. The action button records the join ("join", or
// "del&join" when the destination exists) with the list in the planner's BSfile and
// the destination in DSfile, and asks for confirmation. A join that could not run
// (unpaired quotes, a missing source, a destination that is a source, their
// checksum list or the open file) is refused with a message before anything is
// recorded.

#include <string>

#include "forms/controls.h"
#include "splitjoin/selection_order.h"
#include "splitjoin/split_join_dialog.h"

namespace vt {

class Fjoin : public SplitJoinDialog {
  public:
    explicit Fjoin(App& app);

    forms::Label Ljoin{"Ljoin", "Join files as"};
    forms::TextBox Dest{"Dest"};

    /// The folder of the sources when the join was recorded, ending with the separator.
    std::string JoinFolder;

    /// Shows the folder of CurrentDir (listed again when it is already shown).
    void Form_Activate();
    /// The folder list moved: the file list and CurrentDir follow it; the click
    /// order starts afresh, as nothing is selected in the new list.
    void Dlist_Change();
    /// A click, after the list updated its selection: the click order follows it
    /// and Ftext shows it as the join list.
    void Flist_Click();
    /// Records the join of the Ftext list into Dest and asks for confirmation.
    void ActionB_Click();
    /// Records the join of the double-clicked file and the parts after it.
    void Flist_DblClick();
    void Form_Resize();

    /// The chosen files, first chosen first.
    const std::vector<std::string>& clickOrder() const { return order_.names(); }

  private:
    /// Records the join of list (the stored form) into Dest and asks.
    void recordJoin(const std::string& list);
    splitjoin::SelectionOrder order_;
};

}  // namespace vt

#pragma once
// The order in which the entries of a multiple selection were chosen, which the
// file list itself does not know: a plain click restarts it with the clicked
// entry, a Ctrl-click appends the entry it selects or removes the one it
// deselects (the rest keep their order, with no gap), and a Shift-click, which
// selects a range, renumbers every selected entry in list order. Entries are
// known by name, so the order survives the list being read again; it has no size
// limit.

#include <string>
#include <vector>

namespace vt::splitjoin {

class SelectionOrder {
  public:
    /// One click on name. nowSelected: the entry is selected after the click;
    /// ctrl and shift: the click's modifiers; selected: every selected name in list
    /// order after the click (read only for a Shift-click).
    void click(const std::string& name, bool nowSelected, bool ctrl, bool shift,
               const std::vector<std::string>& selected);
    /// Forgets every entry (another folder is listed).
    void clear() { names_.clear(); }
    /// Drops the names that are no longer selected, keeping the others' order.
    void keepOnly(const std::vector<std::string>& selected);
    /// The chosen names, first chosen first.
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

}  // namespace vt::splitjoin

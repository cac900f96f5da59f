/*
 * Keeps names in the order they were chosen, updated click by click and pruned against the current
 * selection.
 */
#include "splitjoin/selection_order.h"

#include <algorithm>

namespace vt::splitjoin {

void SelectionOrder::click(const std::string& name, bool nowSelected, bool ctrl, bool shift,
                           const std::vector<std::string>& selected) {
    if (ctrl) {
        const auto it = std::find(names_.begin(), names_.end(), name);
        // The search keeps a name from being listed twice.
        if (nowSelected && it == names_.end()) names_.push_back(name);
        if (!nowSelected && it != names_.end()) names_.erase(it);
    } else {
        names_.assign(1, name);
    }
    // Comes last, so Shift overrides whatever the branches above did, Ctrl included.
    if (shift) names_ = selected;
}

void SelectionOrder::keepOnly(const std::vector<std::string>& selected) {
    std::erase_if(names_, [&](const std::string& n) {
        return std::find(selected.begin(), selected.end(), n) == selected.end();
    });
}

}  // namespace vt::splitjoin

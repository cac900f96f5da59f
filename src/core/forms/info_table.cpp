#include "forms/info_table.h"

#include <algorithm>

namespace vt::forms {

void InfoTable::setNames(std::vector<std::string> names) {
    names_ = std::move(names);
    values_.assign(names_.size(), {});
    current_ = names_.empty() ? -1 : 0;
    notify(Prop::Items);
}

void InfoTable::setValues(std::vector<std::string> values) {
    values.resize(names_.size());
    assign(values_, std::move(values), Prop::Cells);
}

void InfoTable::setCurrentRow(int r) {
    assign(current_, names_.empty() ? -1 : std::clamp(r, 0, rows() - 1), Prop::Selection);
}

void InfoTable::enterValue(int r, const std::string& text) {
    if (editable_ && r >= 0 && r < rows() && ValueEntered) ValueEntered(r, text);
}

}  // namespace vt::forms

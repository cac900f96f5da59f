#include "forms/table.h"

#include <algorithm>

namespace vt::forms {

void Table::setRowCount(int n) {
    n = std::max(0, n);
    if (n < rows_) clearRows();
    if (n == rows_) return;
    rows_ = n;
    notify(Prop::Cells);
}

void Table::clearRows() {
    if (rows_ == 0 && current_ < 0) return;
    rows_ = 0;
    ++generation_;
    current_ = -1;
    notify(Prop::Cells);
    notify(Prop::Selection);
}

std::string Table::cellText(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= static_cast<int>(columns_.size()) || !CellText)
        return {};
    return CellText(row, col);
}

void Table::setCurrentRow(int row) {
    assign(current_, rows_ == 0 ? -1 : std::clamp(row, -1, rows_ - 1), Prop::Selection);
}

}  // namespace vt::forms

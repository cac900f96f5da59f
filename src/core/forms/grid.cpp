#include "forms/grid.h"

#include <algorithm>

namespace vt::forms {

void Grid::resize(int rows, int cols) {
    if (rows == rows_ && cols == cols_) return;
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * cols);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c) cells[r * cols + c] = cells_[index(r, c)];
    cells_ = std::move(cells);
    selected_.clear();
    colWidth_.resize(cols, 960);
    colAlign_.resize(cols, Align::Left);
    rows_ = rows;
    cols_ = cols;
    row_ = std::clamp(row_, 0, std::max(0, rows - 1));
    col_ = std::clamp(col_, 0, std::max(0, cols - 1));
    notify(Prop::Items);
    cellsChanged();
}

void Grid::setTextMatrix(int r, int c, std::string_view text) {
    Cell& cell = cells_[index(r, c)];
    if (cell.text == text) return;
    cell.text.assign(text);
    cellsChanged();
}

void Grid::setCellBackColor(Colour colour) {
    Cell& cell = cells_[index(row_, col_)];
    if (cell.back == colour) return;
    cell.back = colour;
    cellsChanged();
}

void Grid::setSelectedCells(std::vector<char> cells) {
    if (!cells.empty() && cells.size() != cells_.size()) cells.clear();
    // All clear is no overlay, so that "none" has one form to compare.
    if (std::find(cells.begin(), cells.end(), char{1}) == cells.end()) cells.clear();
    if (cells == selected_) return;
    selected_ = std::move(cells);
    cellsChanged();
}

void Grid::clear() {
    for (Cell& cell : cells_) cell.text.clear();
    cellsChanged();
}

void Grid::setRow(int r) {
    if (r == row_) return;
    row_ = r;
    notify(Prop::Selection);
    if (RowColChange) RowColChange();
}

void Grid::setCol(int c) {
    if (c == col_) return;
    col_ = c;
    notify(Prop::Selection);
    if (RowColChange) RowColChange();
}

void Grid::setRowCol(int r, int c) {
    if (r == row_ && c == col_) return;
    row_ = r;
    col_ = c;
    notify(Prop::Selection);
    if (RowColChange) RowColChange();
}

void Grid::setColWidth(int c, double twips) {
    if (colWidth_[c] == twips) return;
    colWidth_[c] = twips;
    notify(Prop::Items);
}

void Grid::setColAlignment(int c, Align a) {
    if (colAlign_[c] == a) return;
    colAlign_[c] = a;
    notify(Prop::Items);
}

void Grid::cellsChanged() {
    ++version_;
    notify(Prop::Cells);
}

}  // namespace vt::forms

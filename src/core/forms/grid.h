#pragma once
// A grid of text cells with background colours and a current cell, in the manner
// of a flex grid: moving the current cell, by code or by the user, raises
// RowColChange; cell colours are set on the current cell.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

namespace vt::forms {

/// 24-bit colour, red in the low byte, green in the middle, blue in the high byte.
using Colour = std::uint32_t;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kGreen = 0x00FF00;
inline constexpr Colour kYellow = 0x00FFFF;
inline constexpr Colour kMagenta = 0xFF00FF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kCyan = 0xFFFF00;

enum class Align { Left, Center, Right };

class Grid : public Control {
  public:
    explicit Grid(std::string name) : Control(std::move(name), Kind::Grid) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    /// Resizes the grid; new cells are empty and white, existing ones keep their state.
    void setRows(int n) { resize(n, cols_); }
    void setCols(int n) { resize(rows_, n); }
    int fixedRows = 0;
    int fixedCols = 0;

    const std::string& textMatrix(int r, int c) const { return cells_[index(r, c)].text; }
    void setTextMatrix(int r, int c, std::string_view text);
    Colour cellBack(int r, int c) const { return cells_[index(r, c)].back; }
    /// Sets the background of the current cell.
    void setCellBackColor(Colour colour);
    /// Empties every cell's text (colours stay).
    void clear();

    int row() const { return row_; }
    int col() const { return col_; }
    /// Moves the current cell; raises RowColChange when it changes.
    void setRow(int r);
    void setCol(int c);
    /// Moves the current cell to (r, c) in one step, as a click does; raises
    /// RowColChange once when the cell changes.
    void setRowCol(int r, int c);

    /// The cell under the pointer, kept up to date by the binding (or a test).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }
    void setMouseCell(int r, int c) { mouseRow_ = r, mouseCol_ = c; }

    double colWidth(int c) const { return colWidth_[c]; }
    void setColWidth(int c, double twips);
    Align colAlignment(int c) const { return colAlign_[c]; }
    void setColAlignment(int c, Align a);
    /// Height of every row in twips.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double twips) { assign(rowHeight_, twips, Prop::Geometry); }

    /// The selection overlay: cells drawn in the desktop's selection colours over their
    /// own (texts and backgrounds stay as they are).
    bool cellSelected(int r, int c) const {
        return !selected_.empty() && selected_[static_cast<std::size_t>(index(r, c))] != 0;
    }
    /// Sets the overlay: one flag per cell, row by row (empty for none).
    void setSelectedCells(std::vector<char> cells);

    /// Grows with every change of a cell's text or colour (bindings compare it).
    std::uint64_t version() const { return version_; }

    Handler RowColChange;

  private:
    struct Cell {
        std::string text;
        Colour back = kWhite;
    };
    int index(int r, int c) const { return r * cols_ + c; }
    void resize(int rows, int cols);
    void cellsChanged();

    int rows_ = 0, cols_ = 0;
    std::vector<Cell> cells_;
    std::vector<char> selected_;
    std::vector<double> colWidth_;
    std::vector<Align> colAlign_;
    double rowHeight_ = 240;
    int row_ = 0, col_ = 0;
    int mouseRow_ = 0, mouseCol_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace vt::forms

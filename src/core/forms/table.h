#pragma once
// A table of rows whose cell texts come from the owner on demand: the control keeps
// no text per row, so a list of a hundred thousand rows costs only what its owner
// keeps per row. Rows are only ever appended, or all cleared at once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/grid.h"

namespace vt::forms {

class Table : public Control {
  public:
    explicit Table(std::string name) : Control(std::move(name), Kind::Table) {}

    struct Column {
        std::string heading;
        double width = 1200;  ///< twips
        Align align = Align::Left;
        bool operator==(const Column&) const = default;
    };
    const std::vector<Column>& columns() const { return columns_; }
    void setColumns(std::vector<Column> columns) {
        assign(columns_, std::move(columns), Prop::Items);
    }

    int rowCount() const { return rows_; }
    /// Appends rows up to n (n below the count clears first, then appends).
    void setRowCount(int n);
    /// Removes every row; the current row goes with them.
    void clearRows();
    /// Grows whenever rows were removed, so a view knows to start over.
    std::uint64_t generation() const { return generation_; }

    /// The text of a cell, from CellText; "" outside the rows and columns.
    std::string cellText(int row, int col) const;
    /// The owner's source of cell texts (row and column in range).
    std::function<std::string(int row, int col)> CellText;

    /// The row the user is on; -1 for none.
    int currentRow() const { return current_; }
    /// Moves the current row (bounded to the rows; -1 for none).
    void setCurrentRow(int row);

    /// Raised with the row by a double click on it, or by Enter on the current row.
    std::function<void(int row)> RowActivate;
    /// What a double click on row (or Enter on it) does: raises RowActivate.
    void activateRow(int row) {
        if (row >= 0 && row < rows_ && RowActivate) RowActivate(row);
    }

  private:
    std::vector<Column> columns_;
    int rows_ = 0;
    int current_ = -1;
    std::uint64_t generation_ = 0;
};

}  // namespace vt::forms

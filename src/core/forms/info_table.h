#pragma once
// A small table of named values: one row per name, two columns (the name and its
// value) under two headings, one current row. Its values may be made editable: a
// text the user types into a row and confirms is handed to ValueEntered, which
// decides what the row shows afterwards (the table itself keeps no typed text).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"

namespace vt::forms {

class InfoTable : public Control {
  public:
    explicit InfoTable(std::string name) : Control(std::move(name), Kind::InfoTable) {}

    const std::array<std::string, 2>& headings() const { return headings_; }
    void setHeadings(std::array<std::string, 2> h) { assign(headings_, std::move(h), Prop::Items); }

    /// One row per name, with empty values; the current row goes back to 0.
    void setNames(std::vector<std::string> names);
    int rows() const { return static_cast<int>(names_.size()); }
    /// The name and the value of row r (0 to rows - 1).
    const std::string& name(int r) const { return names_[static_cast<std::size_t>(r)]; }
    const std::string& value(int r) const { return values_[static_cast<std::size_t>(r)]; }
    /// Sets the values of the rows in order (missing ones become empty).
    void setValues(std::vector<std::string> values);

    /// Whether the user may type into the values.
    bool editable() const { return editable_; }
    void setEditable(bool on) { assign(editable_, on, Prop::Value); }

    /// The current row, -1 when there are no rows.
    int currentRow() const { return current_; }
    /// Moves the current row (bounded to the rows), as the user's click does.
    void setCurrentRow(int r);

    /// What the user's confirmed typing does: raises ValueEntered with the row and
    /// the text, while the values are editable and r is a row.
    void enterValue(int r, const std::string& text);
    std::function<void(int row, const std::string& text)> ValueEntered;

  private:
    std::array<std::string, 2> headings_;
    std::vector<std::string> names_, values_;
    bool editable_ = false;
    int current_ = -1;
};

}  // namespace vt::forms

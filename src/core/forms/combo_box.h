#pragma once
// A drop-down list: entries with a number of item data each, one of them chosen
// (or none, when the box shows its own text). Choosing by code raises nothing; the
// user's choice raises Click.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

namespace vt::forms {

class ComboBox : public Control {
  public:
    explicit ComboBox(std::string name, std::string text = {})
        : Control(std::move(name), Kind::ComboBox), text_(std::move(text)) {}

    struct Item {
        std::string text;
        std::int64_t data = 0;
        bool operator==(const Item&) const = default;
    };

    /// The chosen entry's text, or the box's own text while none is chosen.
    const std::string& text() const { return text_; }
    /// The box's own text; chooses no entry.
    void setText(std::string t);

    const std::vector<Item>& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    /// Appends an entry with item data 0.
    void AddItem(std::string text);
    /// Item data of entry index (bounded: nothing happens outside the list).
    void setItemData(int index, std::int64_t data);
    /// Item data of entry index; 0 outside the list.
    std::int64_t itemData(int index) const;
    /// Empties the list; nothing is chosen afterwards.
    void Clear();

    /// The chosen entry, -1 when none is.
    int listIndex() const { return listIndex_; }
    /// Chooses entry index (-1 for none; out of range counts as none); the text follows.
    void setListIndex(int index);
    /// What the user's choice of entry index does: choose it, then Click.
    void clickItem(int index);

  private:
    std::string text_;
    std::vector<Item> items_;
    int listIndex_ = -1;
};

}  // namespace vt::forms

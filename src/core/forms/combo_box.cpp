/*
 * Keeps the shown text and the chosen index of a drop-down list in step: picking an entry copies
 * its text, while setting text directly drops the choice. Selection is announced before Text,
 * after both fields are updated.
 */
#include "forms/combo_box.h"

namespace vt::forms {

void ComboBox::setText(std::string t) {
    // Read before the reset, so that setting the same text still notifies when an entry was
    // chosen.
    const bool chosen = listIndex_ != -1;
    listIndex_ = -1;
    if (t == text_ && !chosen) return;
    text_ = std::move(t);
    notify(Prop::Selection);
    notify(Prop::Text);
}

void ComboBox::AddItem(std::string text) {
    items_.push_back({std::move(text), 0});
    notify(Prop::Items);
}

void ComboBox::setItemData(int index, std::int64_t data) {
    if (index < 0 || index >= listCount()) return;
    items_[static_cast<std::size_t>(index)].data = data;
}

std::int64_t ComboBox::itemData(int index) const {
    if (index < 0 || index >= listCount()) return 0;
    return items_[static_cast<std::size_t>(index)].data;
}

void ComboBox::Clear() {
    items_.clear();
    // The shown text stays; only the choice goes.
    listIndex_ = -1;
    notify(Prop::Items);
}

void ComboBox::setListIndex(int index) {
    if (index < 0 || index >= listCount()) index = -1;
    if (index == listIndex_) return;
    listIndex_ = index;
    if (index >= 0) text_ = items_[static_cast<std::size_t>(index)].text;
    notify(Prop::Selection);
    notify(Prop::Text);
}

void ComboBox::clickItem(int index) {
    setListIndex(index);
    if (Click) Click();
}

}  // namespace vt::forms

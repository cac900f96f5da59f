#include "forms/controls.h"

#include <algorithm>

#include "forms/window.h"

namespace vt::forms {

void TextBox::setText(std::string t) {
    userEdited_ = false;
    if (t == text_) return;
    text_ = std::move(t);
    selStart_ = std::min<int>(selStart_, static_cast<int>(text_.size()));
    selLength_ = 0;
    notify(Prop::Text);
    fireChange();
}

void TextBox::editText(std::string t) {
    if (locked || t == text_) return;
    setText(std::move(t));
    userEdited_ = true;
    if (Edited) Edited();
}

void TextBox::select(int start, int length) {
    int n = static_cast<int>(text_.size());
    start = std::clamp(start, 0, n);
    length = std::clamp(length, 0, n - start);
    if (start == selStart_ && length == selLength_) return;
    selStart_ = start;
    selLength_ = length;
    notify(Prop::Selection);
}

void RichTextBox::setText(std::string t) {
    bool same = t == text();
    std::vector<bool> plain(t.size(), false);
    bool weightChanged = plain != bold_;
    // Replaced before the base call, so observers told of the new text find one flag per byte.
    bold_ = std::move(plain);
    TextBox::setText(std::move(t));
    // The base returns early on equal text, so a pure loss of bold is announced here.
    if (same && weightChanged) notify(Prop::Text);
}

void RichTextBox::setSelBold(bool bold) {
    bool changed = false;
    for (int i = selStart(); i < selStart() + selLength(); ++i) {
        if (bold_[i] != bold) {
            bold_[i] = bold;
            changed = true;
        }
    }
    if (changed) notify(Prop::Text);
}

void OptionButton::setValue(bool on) {
    if (on && window()) {
        for (Control* c : window()->controls()) {
            // Only buttons sharing this one's container are its group.
            if (c != this && c->kind() == Kind::OptionButton && c->container() == container()) {
                auto* other = static_cast<OptionButton*>(c);
                if (other->value_) {
                    other->value_ = false;
                    other->notify(Prop::Value);
                }
            }
        }
    }
    bool changed = value_ != on;
    value_ = on;
    if (changed) notify(Prop::Value);
    // Selecting an already selected button clicks again, though Value is not notified.
    if (on) fireClick();
}

void CheckBox::setValue(int v) {
    if (v == value_) return;
    value_ = v;
    notify(Prop::Value);
    fireClick();
}

}  // namespace vt::forms

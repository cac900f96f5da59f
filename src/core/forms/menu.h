#pragma once
// Menu items: a caption, a check mark, keyboard shortcuts and sub-items. Top-level
// items form the window's menu bar unless the window marks them as popup-only.

#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/shortcut.h"

namespace vt::forms {

class MenuItem : public Control {
  public:
    explicit MenuItem(std::string name, std::string caption = {})
        : Control(std::move(name), Kind::MenuItem), caption_(std::move(caption)) {}
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { assign(caption_, std::move(c), Prop::Caption); }
    bool checked() const { return checked_; }
    void setChecked(bool on) { assign(checked_, on, Prop::Value); }
    /// The keys that choose the item from anywhere in its window; the first is the one
    /// shown beside the caption.
    const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }
    void setShortcuts(std::vector<Shortcut> keys) {
        assign(shortcuts_, std::move(keys), Prop::Shortcut);
    }
    const std::vector<MenuItem*>& items() const { return items_; }
    void add(MenuItem& item) {
        items_.push_back(&item);
        item.setContainer(this);
    }
    /// Runs the click handler when the item is enabled (what choosing it does).
    void choose() {
        if (enabled()) fireClick();
    }

  private:
    std::string caption_;
    bool checked_ = false;
    std::vector<Shortcut> shortcuts_;
    std::vector<MenuItem*> items_;
};

}  // namespace vt::forms

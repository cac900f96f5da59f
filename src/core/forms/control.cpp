#include "forms/control.h"

#include <algorithm>

#include "forms/window.h"

namespace vt::forms {

void Control::SetFocus() {
    if (window_) window_->setFocusedControl(this);
}

bool Control::hasFocus() const {
    return window_ && window_->focusedControl() == this;
}

bool Control::isShown() const {
    if (!visible_) return false;
    if (container_ && !container_->isShown()) return false;
    if (window_ && window_ != this && !window_->visible()) return false;
    return true;
}

int Control::observe(std::function<void(Prop)> fn) {
    int id = nextObserver_++;
    observers_.emplace_back(id, std::move(fn));
    return id;
}

void Control::unobserve(int id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void Control::notify(Prop p) {
    if (observers_.empty()) return;
    auto copy = observers_;
    for (auto& [id, fn] : copy) fn(p);
}

}  // namespace vt::forms

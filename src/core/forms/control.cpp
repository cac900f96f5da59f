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
    auto next =
        observers_ ? std::make_shared<Observers>(*observers_) : std::make_shared<Observers>();
    next->emplace_back(id, std::move(fn));
    replaceObservers(std::move(next));
    return id;
}

void Control::unobserve(int id) {
    if (!observers_) return;
    auto next = std::make_shared<Observers>(*observers_);
    std::erase_if(*next, [id](const auto& o) { return o.first == id; });
    replaceObservers(std::move(next));
}

void Control::replaceObservers(std::shared_ptr<const Observers> next) {
    // A running notification still walks the list it started with.
    if (notifying_ > 0 && observers_) retired_.push_back(std::move(observers_));
    observers_ = std::move(next);
}

void Control::notify(Prop p) {
    if (!observers_) return;
    // The list is held without taking a reference: a scroll notifies a thousand
    // cells a pass, and counting references atomically cost a real window more
    // than the rest of the notification.
    const Observers& current = *observers_;
    struct Depth {
        Control& c;
        explicit Depth(Control& control) : c(control) { ++c.notifying_; }
        ~Depth() {
            if (--c.notifying_ == 0) c.retired_.clear();
        }
    } depth(*this);
    for (const auto& [id, fn] : current) fn(p);
}

}  // namespace vt::forms

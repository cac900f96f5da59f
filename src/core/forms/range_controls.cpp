#include "forms/range_controls.h"

#include <algorithm>

namespace vt::forms {

void Slider::setMax(int v) {
    max_ = v;
    min_ = std::min(min_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void Slider::setMin(int v) {
    min_ = v;
    max_ = std::max(max_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void Slider::setValue(int v) {
    assign(value_, std::clamp(v, min_, max_), Prop::Value);
}

void Slider::setLargeChange(int v) {
    assign(largeChange_, std::max(0, v), Prop::Value);
}

void Slider::setSmallChange(int v) {
    assign(smallChange_, std::max(0, v), Prop::Value);
}

void Slider::userScroll(int v) {
    setValue(v);
    if (Scroll) Scroll();
}

void UpDown::setMax(int v) {
    max_ = v;
    min_ = std::min(min_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void UpDown::setMin(int v) {
    min_ = v;
    max_ = std::max(max_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void UpDown::setValue(int v) {
    assign(value_, std::clamp(v, min_, max_), Prop::Value);
}

void UpDown::setIncrement(int v) {
    increment_ = std::max(1, v);
}

void UpDown::clickUp() {
    // Widened, so a value near the top of the int range does not overflow.
    setValue(
        static_cast<int>(std::min<long long>(max_, static_cast<long long>(value_) + increment_)));
    if (UpClick) UpClick();
}

void UpDown::clickDown() {
    setValue(
        static_cast<int>(std::max<long long>(min_, static_cast<long long>(value_) - increment_)));
    if (DownClick) DownClick();
}

}  // namespace vt::forms

/*
 * Keeps a value inside a range for both controls. A limit that crosses the other one pulls it
 * along, and the value is then bounded again. The user's actions go through setValue() and raise
 * their event afterwards, even when the value did not move.
 */
#include "forms/range_controls.h"

#include <algorithm>

namespace vt::forms {

void Slider::setMax(std::int64_t v) {
    max_ = v;
    // The minimum gives way first because std::clamp needs ordered bounds: after setMax(3), a
    // range of 5 to 10 with value 7 becomes 3 to 3 with value 3.
    min_ = std::min(min_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void Slider::setMin(std::int64_t v) {
    min_ = v;
    max_ = std::max(max_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void Slider::setValue(std::int64_t v) {
    assign(value_, std::clamp(v, min_, max_), Prop::Value);
}

void Slider::setLargeChange(std::int64_t v) {
    assign(largeChange_, std::max<std::int64_t>(0, v), Prop::Value);
}

void Slider::setSmallChange(std::int64_t v) {
    assign(smallChange_, std::max<std::int64_t>(0, v), Prop::Value);
}

void Slider::userScroll(std::int64_t v) {
    setValue(v);
    if (Scroll) Scroll();
}

void UpDown::setMax(std::int64_t v) {
    max_ = v;
    min_ = std::min(min_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void UpDown::setMin(std::int64_t v) {
    min_ = v;
    max_ = std::max(max_, v);
    value_ = std::clamp(value_, min_, max_);
    notify(Prop::Value);
}

void UpDown::setValue(std::int64_t v) {
    assign(value_, std::clamp(v, min_, max_), Prop::Value);
}

void UpDown::setIncrement(std::int64_t v) {
    // Zero or a negative step becomes 1, so the arrows cannot swap direction.
    increment_ = std::max<std::int64_t>(1, v);
}

void UpDown::clickUp() {
    // Widened, so a value near the top of the std::int64_t range does not overflow.
    setValue(
        static_cast<std::int64_t>(std::min<long long>(max_, static_cast<long long>(value_) + increment_)));
    if (UpClick) UpClick();
}

void UpDown::clickDown() {
    // With minimum 0, increment 5 and value 3, the test 3 < 5 gives 0 instead of -2.
    setValue(value_ < min_ + increment_ ? min_ : value_ - increment_);
    if (DownClick) DownClick();
}

}  // namespace vt::forms

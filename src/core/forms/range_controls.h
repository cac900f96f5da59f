#pragma once
// The two controls that choose a whole number in a range: the slider (a thumb on a
// track, with a page step for a click beside the thumb) and the up-down pair of
// arrow buttons. Values set by code raise nothing; the user's moves raise the
// control's events after the value changed.

#include <cstdint>
#include <string>

#include "forms/control.h"

namespace vt::forms {

class Slider : public Control {
  public:
    explicit Slider(std::string name) : Control(std::move(name), Kind::Slider) {}

    std::int64_t min() const { return min_; }
    std::int64_t max() const { return max_; }
    /// The thumb's position, always within min() and max().
    std::int64_t value() const { return value_; }
    /// How far a click beside the thumb (or Page Up, Page Down) moves it; 0 moves nothing.
    std::int64_t largeChange() const { return largeChange_; }
    /// How far an arrow key moves the thumb.
    std::int64_t smallChange() const { return smallChange_; }

    /// A maximum below the minimum lowers the minimum with it; the value stays in range.
    void setMax(std::int64_t v);
    /// A minimum above the maximum raises the maximum with it; the value stays in range.
    void setMin(std::int64_t v);
    /// Bounded to the range.
    void setValue(std::int64_t v);
    void setLargeChange(std::int64_t v);
    void setSmallChange(std::int64_t v);

    /// What the user's moving of the thumb does: the value follows (bounded), then Scroll.
    void userScroll(std::int64_t v);
    /// Raised while the user moves the thumb (dragging, a page click, a key).
    Handler Scroll;

  private:
    std::int64_t min_ = 0, max_ = 10, value_ = 0;
    std::int64_t largeChange_ = 5, smallChange_ = 1;
};

class UpDown : public Control {
  public:
    explicit UpDown(std::string name) : Control(std::move(name), Kind::UpDown) {}

    std::int64_t min() const { return min_; }
    std::int64_t max() const { return max_; }
    /// Always within min() and max().
    std::int64_t value() const { return value_; }
    std::int64_t increment() const { return increment_; }
    void setMax(std::int64_t v);
    void setMin(std::int64_t v);
    /// Bounded to the range.
    void setValue(std::int64_t v);
    void setIncrement(std::int64_t v);

    /// What a click on the up arrow does: the value rises by the increment (up to
    /// the maximum), then UpClick, also when the value stood at the maximum already.
    void clickUp();
    /// The same downwards, then DownClick.
    void clickDown();
    Handler UpClick, DownClick;

  private:
    std::int64_t min_ = 0, max_ = 10, value_ = 0, increment_ = 1;
};

}  // namespace vt::forms

#pragma once
// The two controls that choose a whole number in a range: the slider (a thumb on a
// track, with a page step for a click beside the thumb) and the up-down pair of
// arrow buttons. Values set by code raise nothing; the user's moves raise the
// control's events after the value changed.

#include <string>

#include "forms/control.h"

namespace vt::forms {

class Slider : public Control {
  public:
    explicit Slider(std::string name) : Control(std::move(name), Kind::Slider) {}

    int min() const { return min_; }
    int max() const { return max_; }
    /// The thumb's position, always within min() and max().
    int value() const { return value_; }
    /// How far a click beside the thumb (or Page Up, Page Down) moves it; 0 moves nothing.
    int largeChange() const { return largeChange_; }
    /// How far an arrow key moves the thumb.
    int smallChange() const { return smallChange_; }

    /// A maximum below the minimum lowers the minimum with it; the value stays in range.
    void setMax(int v);
    /// A minimum above the maximum raises the maximum with it; the value stays in range.
    void setMin(int v);
    /// Bounded to the range.
    void setValue(int v);
    void setLargeChange(int v);
    void setSmallChange(int v);

    /// What the user's moving of the thumb does: the value follows (bounded), then Scroll.
    void userScroll(int v);
    /// Raised while the user moves the thumb (dragging, a page click, a key).
    Handler Scroll;

  private:
    int min_ = 0, max_ = 10, value_ = 0;
    int largeChange_ = 5, smallChange_ = 1;
};

class UpDown : public Control {
  public:
    explicit UpDown(std::string name) : Control(std::move(name), Kind::UpDown) {}

    int min() const { return min_; }
    int max() const { return max_; }
    /// Always within min() and max().
    int value() const { return value_; }
    int increment() const { return increment_; }
    void setMax(int v);
    void setMin(int v);
    /// Bounded to the range.
    void setValue(int v);
    void setIncrement(int v);

    /// What a click on the up arrow does: the value rises by the increment (up to
    /// the maximum), then UpClick, also when the value stood at the maximum already.
    void clickUp();
    /// The same downwards, then DownClick.
    void clickDown();
    Handler UpClick, DownClick;

  private:
    int min_ = 0, max_ = 10, value_ = 0, increment_ = 1;
};

}  // namespace vt::forms

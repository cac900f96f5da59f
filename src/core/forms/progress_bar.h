#pragma once
// A progress bar: shows a value within a fixed range, nothing more.

#include <algorithm>

#include "forms/control.h"

namespace vt::forms {

class ProgressBar : public Control {
  public:
    /// An empty bar over the range min to max.
    explicit ProgressBar(std::string name, float min = 0, float max = 100)
        : Control(std::move(name), Kind::ProgressBar), min_(min), max_(max), value_(min) {}
    /// The value of an empty bar.
    float min() const { return min_; }
    /// The value of a full bar.
    float max() const { return max_; }
    /// The value shown, within min() and max().
    float value() const { return value_; }
    /// Sets the value, bounded to the range (a transfer's last block may round past it).
    void setValue(float v) { assign(value_, std::clamp(v, min_, max_), Prop::Value); }

  private:
    float min_, max_;
    float value_;
};

}  // namespace vt::forms

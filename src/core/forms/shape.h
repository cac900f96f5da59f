#pragma once
// A rectangle shape: a frame drawn on its window, and the filled boxes that the
// window draws over it. The boxes are kept as data, in the window's coordinates,
// so that the binding paints them and a test reads them.

#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/grid.h"

namespace vt::forms {

/// A filled box from (left, top) to (right, bottom), in twips of the window.
struct DrawnBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    Colour colour = 0;
    bool operator==(const DrawnBox&) const = default;
};

class Shape : public Control {
  public:
    explicit Shape(std::string name) : Control(std::move(name), Kind::Shape) {}

    const std::vector<DrawnBox>& boxes() const { return boxes_; }
    /// Replaces the boxes drawn over the shape.
    void setBoxes(std::vector<DrawnBox> boxes) { assign(boxes_, std::move(boxes), Prop::Cells); }
    /// Wipes the boxes, as repainting the window surface does.
    void clearBoxes() { setBoxes({}); }

  private:
    std::vector<DrawnBox> boxes_;
};

}  // namespace vt::forms

#pragma once
// The anchor layout of the resizable dialogs. A window lays out its controls on a
// resize by placing them one by one, in an order where every control referred to
// is already placed: right of, below, left of or above another control, its width
// or height reaching up to another control or given as a percentage of the
// window, and last an anchor tag aligning it to an edge or centring it.
// All geometry is in the window's scale units.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "forms/control.h"
#include "forms/window.h"

namespace vt::dialogs {

/// The sizes of a window that the layout reads: outer and inner (scale) size.
struct WindowFrame {
    double width = 0, height = 0, scaleWidth = 0, scaleHeight = 0;
};

/// The frame of window as it stands.
WindowFrame FrameOf(const forms::Window& window);

/// A reference of the layout: another control's rectangle, or a percentage of the
/// window's inner size, or nothing.
struct Ref {
    Ref() = default;
    Ref(double p) : percent(p) {}
    Ref(int p) : percent(p) {}
    Ref(const forms::Geometry& g) : control(g) {}
    Ref(const forms::Control& c) : control(c.geometry()) {}
    std::optional<double> percent;
    std::optional<forms::Geometry> control;
};

/// A reference that can only be another control's rectangle.
struct ControlRef {
    ControlRef() = default;
    ControlRef(const forms::Geometry& g) : control(g) {}
    ControlRef(const forms::Control& c) : control(c.geometry()) {}
    std::optional<forms::Geometry> control;
};

/// Where one control goes; every part is optional.
struct Placement {
    /// "l", "r", "b", "rb", "c", "cw", "ch"; anything else aligns nothing.
    std::string tag = {};
    Ref rightOf = {}, below = {}, widthTo = {}, heightTo = {};
    ControlRef leftOf = {}, above = {};
};

/// The gaps kept between controls and from the edges: 60 twips in the window's
/// scale units, horizontally (first) and vertically.
std::pair<double, double> Gaps(const WindowFrame& frame);

/// The placements by reference (below, right of, height to, width to, above, left
/// of, in that order), each reading the rectangle as the one before left it.
forms::Geometry PlaceByReferences(const WindowFrame& frame, forms::Geometry g,
                                  const Placement& how);

/// The anchor tag alone; it overrides earlier positions on its axes.
forms::Geometry ApplyAnchorTag(const WindowFrame& frame, forms::Geometry g, std::string_view tag);

/// The whole placement of one control: references, then the tag. Pure.
forms::Geometry PlaceControl(const WindowFrame& frame, const forms::Geometry& g,
                             const Placement& how);

/// Places control of window: the references, one yield to the event loop so the
/// moved controls repaint, then the tag. Changes only control's geometry.
void PlaceControl(forms::Window& window, forms::Control& control, const Placement& how = {});

}  // namespace vt::dialogs

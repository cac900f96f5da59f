/*
 * Computes a control's rectangle in two passes and, for live windows, applies it. Positions and
 * sizes relative to other controls or to the window come first, because the anchor tag then aligns
 * using the finished width and height. The pure overload chains both passes on plain values, while
 * the window overload stores the first result in the control and yields before aligning.
 */
#include "dialogs/place_control.h"

#include "convert/convert.h"

namespace vt::dialogs {

using convert::MaxOf;
using convert::MinOf;
using forms::Geometry;

WindowFrame FrameOf(const forms::Window& window) {
    return {window.width(), window.height(), window.scaleWidth(), window.scaleHeight()};
}

std::pair<double, double> Gaps(const WindowFrame& frame) {
    // Converts 60 twips by the ratio of inner to outer size: an inner width of 400 units in a 6000
    // twip window gives 4. A zero outer size gives no gap instead of a division by zero.
    const double gx = frame.width > 0 ? 60 * frame.scaleWidth / frame.width : 0;
    const double gy = frame.height > 0 ? 60 * frame.scaleHeight / frame.height : 0;
    return {gx, gy};
}

Geometry PlaceByReferences(const WindowFrame& frame, Geometry g, const Placement& how) {
    const double sw = frame.scaleWidth, sh = frame.scaleHeight;
    const auto [gx, gy] = Gaps(frame);

    if (how.below.control) g.top = how.below.control->top + how.below.control->height + gy;
    if (how.below.percent) g.top = MaxOf(*how.below.percent * sh / 100, gy);

    if (how.rightOf.control) g.left = how.rightOf.control->left + how.rightOf.control->width + gx;
    if (how.rightOf.percent) g.left = MaxOf(*how.rightOf.percent * sw / 100, gx);

    // Measured from the top that below may just have set, so this must follow it.
    if (how.heightTo.control) g.height = how.heightTo.control->top - g.top - gy;
    if (how.heightTo.percent) g.height = MinOf(*how.heightTo.percent * sh / 100, sh - g.top - gy);

    if (how.widthTo.control) g.width = how.widthTo.control->left - g.left - gx;
    // The cap ends the control one gap before the inner edge, even when the percentage asks for
    // more.
    if (how.widthTo.percent) g.width = MinOf(*how.widthTo.percent * sw / 100, sw - g.left - gx);

    // Needs the final height, since the bottom edge is what meets the other control.
    if (how.above.control) g.top = how.above.control->top - g.height - gy;
    if (how.leftOf.control) g.left = how.leftOf.control->left - g.width - gx;
    return g;
}

Geometry ApplyAnchorTag(const WindowFrame& frame, Geometry g, std::string_view tag) {
    const double sw = frame.scaleWidth, sh = frame.scaleHeight;
    const auto [gx, gy] = Gaps(frame);
    if (tag == "l") g.left = gx;
    if (tag == "r" || tag == "rb") g.left = sw - g.width - gx;
    if (tag == "b" || tag == "rb") g.top = sh - g.height - gy;
    if (tag == "c" || tag == "cw") g.left = (sw - g.width) / 2;
    if (tag == "c" || tag == "ch") g.top = (sh - g.height) / 2;
    return g;
}

Geometry PlaceControl(const WindowFrame& frame, const Geometry& g, const Placement& how) {
    return ApplyAnchorTag(frame, PlaceByReferences(frame, g, how), how.tag);
}

void PlaceControl(forms::Window& window, forms::Control& control, const Placement& how) {
    // Stored before the yield because the tag step reads the control's geometry back.
    control.setGeometry(PlaceByReferences(FrameOf(window), control.geometry(), how));
    window.ui().DoEvents();
    // The frame is read again: the window may have been resized during the yield.
    control.setGeometry(ApplyAnchorTag(FrameOf(window), control.geometry(), how.tag));
}

}  // namespace vt::dialogs

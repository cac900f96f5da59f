#pragma once
// Qt mouse buttons as the forms runtime numbers them, and wheel turns as whole notches.

#include <QWheelEvent>
#include <Qt>
#include <cstdint>

namespace vt::qt {

/// 1 left, 2 right, 4 middle; 0 for other buttons.
inline int buttonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

/// The held buttons, combined.
inline int buttonsOf(Qt::MouseButtons held) {
    return (held & Qt::LeftButton ? 1 : 0) | (held & Qt::RightButton ? 2 : 0) |
           (held & Qt::MiddleButton ? 4 : 0);
}

/// Adds up a wheel's angle deltas (eighths of a degree) into whole notches of 120,
/// so that the small steps of a high-resolution wheel or a touchpad count once they
/// make one. Turning back drops what was left over in the other direction.
class WheelNotches {
  public:
    /// The whole notches the event's vertical delta completes; positive away from the user.
    int add(const QWheelEvent& e) {
        const int delta = e.angleDelta().y();
        if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) rest_ = 0;
        const std::int64_t sum = std::int64_t{rest_} + delta;
        const auto notches = static_cast<int>(sum / kNotch);
        rest_ = static_cast<int>(sum % kNotch);
        return notches;
    }

  private:
    static constexpr int kNotch = 120;
    int rest_ = 0;
};

}  // namespace vt::qt

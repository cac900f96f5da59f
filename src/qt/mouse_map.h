#pragma once
// Qt mouse buttons as the forms runtime numbers them.

#include <Qt>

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

}  // namespace vt::qt

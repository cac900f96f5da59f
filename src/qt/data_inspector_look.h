#pragma once
// The look of the Data Inspector: a window of its own kept above the main window,
// placed beside it where the screen has room (else over its right edge), sized to
// show every row without scrolling, the values in a fixed-pitch font.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vt {
class DataInspector;
}

namespace vt::qt {

class FormHost;

void applyDataInspectorLook(FormHost& host, DataInspector& inspector, QWidget* owner);

/// Where a window of frame size goes beside owner (frame rectangles) on the
/// available area screen: right of it, else left of it, else over its right edge;
/// always wholly on the screen where it fits.
QPoint placeBeside(const QRect& owner, const QSize& size, const QRect& screen);

}  // namespace vt::qt

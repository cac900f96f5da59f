#pragma once
// The look of the Go to Offset window: a small window of its own above the main window.

class QWidget;

namespace vt {
class GoToOffset;
}

namespace vt::qt {

class FormHost;

void applyGoToOffsetLook(FormHost& host, GoToOffset& window, QWidget* owner);

}  // namespace vt::qt

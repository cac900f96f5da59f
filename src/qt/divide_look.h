#pragma once
// The look of the split planner: a window of its own above the main window, the
// result boxes read-only, the numbers in a fixed-pitch font.

class QWidget;

namespace vt {
class Divide;
}

namespace vt::qt {

class FormHost;

/// Styles the planner shown by host and makes it a window of owner.
void applyDivideLook(FormHost& host, Divide& divide, QWidget* owner);

}  // namespace vt::qt

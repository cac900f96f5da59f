#pragma once
// The look of the split target window, where the parts go and their base name: a window of its own
// above the main window, not blocking it.

class QWidget;

namespace vt {
class Fsel;
}

namespace vt::qt {

class FormHost;

/// Makes the window shown by host a window of owner.
void applyFselLook(FormHost& host, Fsel& window, QWidget* owner);

}  // namespace vt::qt

#pragma once
// The look of the progress window: a modeless dialog kept above the main window.

namespace vt {
class Progform;
}

class QWidget;

namespace vt::qt {

class FormHost;

/// Makes the window shown by host a modeless dialog of owner (above it, never
/// blocking it) and gives its step label a fixed-pitch font, so that the label's
/// aligned lines line up.
void applyProgformLook(FormHost& host, Progform& progform, QWidget* owner);

}  // namespace vt::qt

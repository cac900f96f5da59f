#pragma once
// The look of the windows "Insert Bytes" and "Fill Selection": windows of the main
// window, above it without blocking it.

class QWidget;

namespace vt::qt {

class FormHost;

/// Makes the window shown by host a dialog window of owner.
void applyPatternWindowLook(FormHost& host, QWidget* owner);

}  // namespace vt::qt

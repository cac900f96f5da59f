#pragma once
// A secondary window of the main window: it stays above its owner without
// blocking it, and hands the activation back to the owner when it hides.

class QWidget;

namespace vt::qt {

class FormHost;

/// Makes the window shown by host a dialog window of owner, not modal.
void makeOwnedWindow(FormHost& host, QWidget* owner);

}  // namespace vt::qt

#pragma once
// A secondary window of the main window: it stays above its owner without
// blocking it, and hands the activation back, when it hides, to the window that was
// active when it showed (its owner when that one is gone).

#include <Qt>

class QWidget;

namespace vt::qt {

class FormHost;

/// Makes the window shown by host a dialog window of owner, not modal, with a
/// title and a close button, and the extra window flags given.
void makeOwnedWindow(FormHost& host, QWidget* owner, Qt::WindowFlags extra = {});

}  // namespace vt::qt

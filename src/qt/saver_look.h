#pragma once
// The look of the Save dialog: a window of its own that stays above the main window
// without blocking it.

class QWidget;

namespace vt::qt {

class FormHost;

/// Makes the dialog shown by saverHost a window owned by owner (the main window).
void applySaverLook(FormHost& saverHost, QWidget* owner);

}  // namespace vt::qt

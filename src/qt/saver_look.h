#pragma once
// The look of the Save dialog: a window of its own that stays above the main window
// without blocking it.

namespace vt::qt {

class FormHost;

/// Makes the dialog shown by saverHost a dialog window of the main window's.
void applySaverLook(FormHost& saverHost, FormHost& mainHost);

}  // namespace vt::qt

#pragma once
// The look of the Open dialog: a window of its own that stays above the main window
// without blocking it.

namespace vt::qt {

class FormHost;

/// Makes the dialog shown by loaderHost a dialog window of the main window's.
void applyLoaderLook(FormHost& loaderHost, FormHost& mainHost);

/// Brings the dialog to the front when it is shown (at start-up the main window
/// appears after it).
void raiseLoader(FormHost& loaderHost);

}  // namespace vt::qt

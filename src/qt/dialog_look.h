#pragma once
// What the looks of the editor's secondary windows share.

namespace vt::qt {

class FormHost;

/// Makes the window shown by dialogHost a dialog window of the main window's: it
/// stays above it without blocking it and opens centred on it.
void makeDialogOf(FormHost& dialogHost, FormHost& mainHost);

}  // namespace vt::qt

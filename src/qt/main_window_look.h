#pragma once
// The look of the main window: fonts, its smallest size, and the drawing of its
// scroll bar.

namespace vt {
class MainWindow;
}

namespace vt::qt {

class FormHost;

/// Styles the widgets of the main window shown by host.
void applyMainWindowLook(FormHost& host, MainWindow& f);

}  // namespace vt::qt

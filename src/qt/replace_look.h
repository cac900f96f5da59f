#pragma once
// The look of the Replace window: a window of its own above the main window.

class QWidget;

namespace vt {
class Replace;
}

namespace vt::qt {

class FormHost;

void applyReplaceLook(FormHost& host, Replace& replace, QWidget* owner);

}  // namespace vt::qt

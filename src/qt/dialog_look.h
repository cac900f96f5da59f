#pragma once
// The look of the confirmation window: a window of its own above the main window.

class QWidget;

namespace vt {
class Dialog;
}

namespace vt::qt {

class FormHost;

void applyDialogLook(FormHost& host, Dialog& dialog, QWidget* owner);

}  // namespace vt::qt

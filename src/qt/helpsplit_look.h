#pragma once
// The look of the split and join help: a window of its own above the main window,
// the text read-only in a fixed-pitch font.

class QWidget;

namespace vt {
class Helpsplit;
}

namespace vt::qt {

class FormHost;

void applyHelpsplitLook(FormHost& host, Helpsplit& help, QWidget* owner);

}  // namespace vt::qt

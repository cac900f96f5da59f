#pragma once
// The look of the join window, the files to join and the destination: a window of its own above the
// main window, not blocking it.

class QWidget;

namespace vt {
class Fjoin;
}

namespace vt::qt {

class FormHost;

/// Makes the window shown by host a window of owner.
void applyFjoinLook(FormHost& host, Fjoin& window, QWidget* owner);

}  // namespace vt::qt

#pragma once
// The look of the Find All window: a resizable window of its own above the main
// window, its list in the fixed-width font so that offsets and bytes line up.

class QWidget;

namespace vt {
class FindAll;
}

namespace vt::qt {

class FormHost;

void applyFindAllLook(FormHost& host, FindAll& window, QWidget* owner);

}  // namespace vt::qt

#pragma once
// The look of the Checksums window: a window of its own above the main window, the
// values in a fixed-width font so that their digits line up.

class QWidget;

namespace vt {
class Checksums;
}

namespace vt::qt {

class FormHost;

void applyChecksumsLook(FormHost& host, Checksums& checksums, QWidget* owner);

}  // namespace vt::qt

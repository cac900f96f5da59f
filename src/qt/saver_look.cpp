/*
 * Passes the dialog's host and owner straight on to makeOwnedWindow.
 */
#include "qt/saver_look.h"

#include "qt/owned_window.h"

namespace vt::qt {

void applySaverLook(FormHost& saverHost, QWidget* owner) {
    makeOwnedWindow(saverHost, owner);
}

}  // namespace vt::qt

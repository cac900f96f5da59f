/*
 * Passes the host and its owner to makeOwnedWindow, asking for no extra window flags.
 */
#include "qt/dialog_look.h"

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "splitjoin/dialog.h"

namespace vt::qt {

void applyDialogLook(FormHost& host, Dialog&, QWidget* owner) {
    makeOwnedWindow(host, owner);
}

}  // namespace vt::qt

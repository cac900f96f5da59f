/*
 * Gives the hosted window its owner through makeOwnedWindow, with default flags.
 */
#include "qt/fsel_look.h"

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "splitjoin/fsel.h"

namespace vt::qt {

void applyFselLook(FormHost& host, Fsel&, QWidget* owner) {
    makeOwnedWindow(host, owner);
}

}  // namespace vt::qt

/*
 * Turns the hosted window into one owned by owner, with makeOwnedWindow's default flags.
 */
#include "qt/fjoin_look.h"

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "splitjoin/fjoin.h"

namespace vt::qt {

void applyFjoinLook(FormHost& host, Fjoin&, QWidget* owner) {
    makeOwnedWindow(host, owner);
}

}  // namespace vt::qt

/*
 * Gives the window shown by a host its owner through makeOwnedWindow, nothing more.
 */
#include "qt/go_to_offset_look.h"

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "search/go_to_offset.h"

namespace vt::qt {

void applyGoToOffsetLook(FormHost& host, GoToOffset&, QWidget* owner) {
    makeOwnedWindow(host, owner);
}

}  // namespace vt::qt

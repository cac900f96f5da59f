/*
 * Leaves all window behaviour to makeOwnedWindow, including handing back the activation on hide.
 */
#include "qt/pattern_window_look.h"

#include "qt/form_host.h"
#include "qt/owned_window.h"

namespace vt::qt {

void applyPatternWindowLook(FormHost& host, QWidget* owner) {
    makeOwnedWindow(host, owner);
}

}  // namespace vt::qt

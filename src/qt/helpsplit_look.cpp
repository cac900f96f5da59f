#include "qt/helpsplit_look.h"

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "splitjoin/helpsplit.h"

namespace vt::qt {

void applyHelpsplitLook(FormHost& host, Helpsplit&, QWidget* owner) {
    makeOwnedWindow(host, owner);
}

}  // namespace vt::qt

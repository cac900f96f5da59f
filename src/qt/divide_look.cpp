#include "qt/divide_look.h"

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "splitjoin/divide.h"

namespace vt::qt {

void applyDivideLook(FormHost& host, Divide&, QWidget* owner) {
    makeOwnedWindow(host, owner);
}

}  // namespace vt::qt

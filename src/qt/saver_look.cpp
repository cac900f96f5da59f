#include "qt/saver_look.h"

#include "qt/dialog_look.h"

namespace vt::qt {

void applySaverLook(FormHost& saverHost, FormHost& mainHost) {
    makeDialogOf(saverHost, mainHost);
}

}  // namespace vt::qt

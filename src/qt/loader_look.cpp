#include "qt/loader_look.h"

#include <QWidget>

#include "qt/dialog_look.h"
#include "qt/form_host.h"

namespace vt::qt {

void applyLoaderLook(FormHost& loaderHost, FormHost& mainHost) {
    makeDialogOf(loaderHost, mainHost);
}

void raiseLoader(FormHost& loaderHost) {
    QWidget* dialog = loaderHost.topLevel();
    if (!dialog->isVisible()) return;
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace vt::qt

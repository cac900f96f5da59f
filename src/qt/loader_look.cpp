#include "qt/loader_look.h"

#include <QWidget>

#include "qt/form_host.h"

namespace vt::qt {

void applyLoaderLook(FormHost& loaderHost, FormHost& mainHost) {
    QWidget* dialog = loaderHost.topLevel();
    const bool shown = dialog->isVisible();
    // A dialog window of the main window stays above it and is centred on it.
    dialog->setParent(mainHost.topLevel(), Qt::Dialog);
    if (shown) dialog->show();
}

void raiseLoader(FormHost& loaderHost) {
    QWidget* dialog = loaderHost.topLevel();
    if (!dialog->isVisible()) return;
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace vt::qt

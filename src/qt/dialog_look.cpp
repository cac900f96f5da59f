#include "qt/dialog_look.h"

#include <QWidget>

#include "qt/form_host.h"

namespace vt::qt {

void makeDialogOf(FormHost& dialogHost, FormHost& mainHost) {
    QWidget* dialog = dialogHost.topLevel();
    const bool shown = dialog->isVisible();
    dialog->setParent(mainHost.topLevel(), Qt::Dialog);
    if (shown) dialog->show();
}

}  // namespace vt::qt

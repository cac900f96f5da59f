#include "qt/replace_look.h"

#include <QLabel>

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "search/replace_window.h"

namespace vt::qt {

void applyReplaceLook(FormHost& host, Replace& replace, QWidget* owner) {
    makeOwnedWindow(host, owner);
    // The hint is two lines in the window's width.
    if (auto* hint = qobject_cast<QLabel*>(host.widgetFor(replace.Hint))) hint->setWordWrap(true);
}

}  // namespace vt::qt

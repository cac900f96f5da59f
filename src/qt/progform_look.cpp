/*
 * Hands window ownership to makeOwnedWindow, then puts the system's fixed-pitch font on the label,
 * if the host has a widget for it.
 */
#include "qt/progform_look.h"

#include <QFontDatabase>
#include <QWidget>

#include "app/progform.h"
#include "qt/form_host.h"
#include "qt/owned_window.h"

namespace vt::qt {

void applyProgformLook(FormHost& host, Progform& progform, QWidget* owner) {
    makeOwnedWindow(host, owner);
    if (QWidget* lab = host.widgetFor(progform.Lab))
        lab->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

}  // namespace vt::qt

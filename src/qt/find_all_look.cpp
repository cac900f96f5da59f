/*
 * Gives the hit list the system's fixed-width font and makes its window an owned one that can be
 * maximised.
 */
#include "qt/find_all_look.h"

#include <QFontDatabase>
#include <QWidget>

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "search/find_all.h"

namespace vt::qt {

void applyFindAllLook(FormHost& host, FindAll& window, QWidget* owner) {
    makeOwnedWindow(host, owner, Qt::WindowMaximizeButtonHint);
    if (QWidget* list = host.widgetFor(window.Hits))
        list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

}  // namespace vt::qt

/*
 * Makes the checksums window an owned window and sets its value boxes in the system's fixed-width
 * font, skipping a box that has no widget, so the host must have bound the controls beforehand.
 */
#include "qt/checksums_look.h"

#include <QFontDatabase>
#include <QWidget>

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "transfer/checksums.h"

namespace vt::qt {

void applyChecksumsLook(FormHost& host, Checksums& checksums, QWidget* owner) {
    makeOwnedWindow(host, owner);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const forms::TextBox* box : {&checksums.Crc32, &checksums.Md5, &checksums.Sha1,
                                      &checksums.Sha256, &checksums.Sha512})
        if (QWidget* widget = host.widgetFor(*box)) widget->setFont(fixed);
}

}  // namespace vt::qt

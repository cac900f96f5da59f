#include "qt/divide_look.h"

#include <QFontDatabase>
#include <QLineEdit>

#include "qt/form_host.h"
#include "qt/owned_window.h"
#include "splitjoin/divide.h"

namespace vt::qt {

void applyDivideLook(FormHost& host, Divide& divide, QWidget* owner) {
    // The planner may be minimised and maximised (its layout rule knows both).
    makeOwnedWindow(host, owner, Qt::WindowMinMaxButtonsHint);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (forms::TextBox* box :
         {&divide.DChsize, &divide.HCHsize, &divide.Dlast, &divide.Hlast, &divide.NChunk}) {
        auto* edit = qobject_cast<QLineEdit*>(host.widgetFor(*box));
        if (!edit) continue;
        edit->setFont(fixed);
        // The last part's boxes show a result of the plan; only the others take input.
        edit->setReadOnly(box == &divide.Dlast || box == &divide.Hlast);
    }
}

}  // namespace vt::qt

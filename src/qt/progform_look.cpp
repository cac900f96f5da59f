#include "qt/progform_look.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPointer>
#include <QWidget>

#include "app/progform.h"
#include "qt/form_host.h"

namespace vt::qt {

namespace {

/// Gives the activation back to the owner when the dialog hides, so that the keys
/// go to the main window again whatever the platform does with a closed dialog.
class ReturnActivation : public QObject {
  public:
    ReturnActivation(QWidget* dialog, QWidget* owner) : QObject(dialog), owner_(owner) {
        dialog->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && owner_ && owner_->isVisible()) {
            owner_->activateWindow();
            if (QWidget* focus = owner_->focusWidget()) focus->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

  private:
    QPointer<QWidget> owner_;
};

}  // namespace

void applyProgformLook(FormHost& host, Progform& progform, QWidget* owner) {
    QWidget* top = host.topLevel();
    const bool shown = top->isVisible();
    // A dialog with an owner stays above it; without a modality it blocks nothing.
    top->setParent(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    top->setWindowModality(Qt::NonModal);
    new ReturnActivation(top, owner);
    if (shown) top->show();
    if (QWidget* lab = host.widgetFor(progform.Lab))
        lab->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

}  // namespace vt::qt

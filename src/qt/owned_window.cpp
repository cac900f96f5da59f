#include "qt/owned_window.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "qt/form_host.h"

namespace vt::qt {

namespace {

/// Gives the activation back to the owner when the window hides, so that the keys
/// go to the owner again whatever the platform does with a closed dialog.
class ReturnActivation : public QObject {
  public:
    ReturnActivation(QWidget* window, QWidget* owner) : QObject(window), owner_(owner) {
        window->installEventFilter(this);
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

void makeOwnedWindow(FormHost& host, QWidget* owner, Qt::WindowFlags extra) {
    QWidget* top = host.topLevel();
    const bool shown = top->isVisible();
    // A dialog with an owner stays above it; without a modality it blocks nothing.
    top->setParent(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | extra);
    top->setWindowModality(Qt::NonModal);
    new ReturnActivation(top, owner);
    if (shown) top->show();
}

}  // namespace vt::qt

#include "qt/owned_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "qt/form_host.h"

namespace vt::qt {

namespace {

bool IsKeyEvent(const QEvent* event) {
    const QEvent::Type t = event->type();
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

/// Gives the activation back to the owner when the window hides, so that the keys
/// go to the owner again whatever the platform does with a closed dialog. Where the
/// window system moved the focus without telling Qt, Qt still delivers keys to the
/// hidden window; those are handed to the owner's focused widget instead.
class ReturnActivation : public QObject {
  public:
    ReturnActivation(QWidget* window, QWidget* owner)
        : QObject(window), window_(window), owner_(owner) {
        window->installEventFilter(this);
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide && owner_ && owner_->isVisible()) {
            owner_->activateWindow();
            if (QWidget* focus = owner_->focusWidget()) focus->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!IsKeyEvent(event) || window_->isVisible() || !owner_ || !owner_->isVisible())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != window_) return false;
        QWidget* target = owner_->focusWidget() ? owner_->focusWidget() : owner_.data();
        QCoreApplication::sendEvent(target, event);
        return true;
    }

  private:
    QWidget* window_;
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

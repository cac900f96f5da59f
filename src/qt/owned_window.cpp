#include "qt/owned_window.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "qt/form_host.h"

namespace vt::qt {

namespace {

bool IsKeyEvent(const QEvent* event) {
    const QEvent::Type t = event->type();
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

/// Gives the activation back, when the window hides, to the window that was active
/// when it showed (the main window, or the dialog that started an operation), or to
/// the owner when that one is gone, so that the keys go there again whatever the
/// platform does with a closed dialog. A window manager gives the activation late: the
/// hidden window (or none) may become the active one after the hide, so for a moment
/// the activation is given back again whenever that happens. Where the window system
/// moved the focus without telling Qt, Qt still delivers keys to the hidden window;
/// those are handed to the focused widget of the window given the activation instead.
class ReturnActivation : public QObject {
  public:
    ReturnActivation(QWidget* window, QWidget* owner)
        : QObject(window), window_(window), owner_(owner) {
        window->installEventFilter(this);
        qApp->installEventFilter(this);
        guard_.setInterval(kGuardStepMs);
        QObject::connect(&guard_, &QTimer::timeout, this, [this] { guardStep(); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            guard_.stop();
            QWidget* active = QApplication::activeWindow();
            // A dialog that hid just before (to start the operation) is still the active
            // one until the window manager says otherwise: its activation went back to
            // where it came from, so that is where this one's goes too.
            if (active != nullptr && active != window_ && !active->isVisible()) {
                for (QObject* child : active->children())
                    if (auto* other = dynamic_cast<ReturnActivation*>(child))
                        active = other->returnTo();
            }
            before_ = active != window_ ? active : nullptr;
            return false;
        }
        if (watched == window_ && event->type() == QEvent::Hide) {
            if (QWidget* target = returnTo()) {
                giveActivation(target);
                guardSteps_ = 0;
                lostSteps_ = 0;
                guard_.start();
            }
            return false;
        }
        if (!IsKeyEvent(event) || window_->isVisible()) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* target = returnTo();
        if (widget == nullptr || widget->window() != window_ || target == nullptr) return false;
        QCoreApplication::sendEvent(target->focusWidget() ? target->focusWidget() : target, event);
        return true;
    }

  private:
    static constexpr int kGuardStepMs = 25;
    static constexpr int kGuardSteps = 40;  // a second
    static constexpr int kAskSteps = 4;     // asking the window manager, before telling Qt

    /// The window the activation goes back to; null when none is shown.
    QWidget* returnTo() const {
        if (before_ && before_->isVisible()) return before_;
        return owner_ && owner_->isVisible() ? owner_.data() : nullptr;
    }
    static void giveActivation(QWidget* target) {
        target->activateWindow();
        if (QWidget* focus = target->focusWidget()) focus->setFocus(Qt::OtherFocusReason);
    }
    void guardStep() {
        QWidget* target = returnTo();
        if (++guardSteps_ > kGuardSteps || window_->isVisible() || target == nullptr) {
            guard_.stop();
            return;
        }
        // Only an activation lost to the hidden window, or to nothing, is given back: a
        // window the user chose meanwhile keeps it.
        QWidget* active = QApplication::activeWindow();
        if (active == window_) {
            // A hidden window holds no focus: the window manager focused the target
            // before Qt heard that the hidden one lost it, and will say nothing more.
            tellQtActive(target);
        } else if (active == nullptr) {
            if (++lostSteps_ < kAskSteps) {
                giveActivation(target);
            } else {
                tellQtActive(target);  // the window manager took it as given already
            }
        } else {
            lostSteps_ = 0;
        }
    }
    static void tellQtActive(QWidget* target) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(target);
        QT_WARNING_POP
        if (QWidget* focus = target->focusWidget()) focus->setFocus(Qt::OtherFocusReason);
    }

    QWidget* window_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> before_;
    QTimer guard_;
    int guardSteps_ = 0;
    int lostSteps_ = 0;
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

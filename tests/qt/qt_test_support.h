#pragma once
// Helpers for the Qt binding tests: synthetic input sent straight to widgets, and
// waiting for the event loop (timers, coalesced flushes).

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

namespace vt::qt::test {

/// Runs the event loop until done() holds or ms pass; returns done().
inline bool waitFor(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

/// Runs step at every yield of the program (a queued call runs at each one, whereas a
/// timer waits for the system to be polled, which a fast operation may never do)
/// until step returns true or scope goes away.
inline void atEveryYield(QObject& scope, std::function<bool()> step) {
    QMetaObject::invokeMethod(
        &scope,
        [&scope, step] {
            if (!step()) atEveryYield(scope, step);
        },
        Qt::QueuedConnection);
}

/// Lets the event loop run for a few frames (timers fire, coalesced updates land).
inline void settle(int ms = 60) {
    waitFor([] { return false; }, ms);
}

/// Sends one key event to the widget that has the focus (where Qt delivers keys).
inline void sendKey(QEvent::Type type, int key, const QString& text = {},
                    Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false) {
    QWidget* target = QApplication::focusWidget();
    QKeyEvent e(type, key, mods, text, autoRepeat);
    QApplication::sendEvent(target, &e);
}

/// Presses and releases a key on the focus widget.
inline void typeKey(int key, const QString& text = {},
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
    sendKey(QEvent::KeyPress, key, text, mods);
    sendKey(QEvent::KeyRelease, key, text, mods);
}

/// Types each character of text (as a US keyboard would report it).
inline void typeText(const QString& text) {
    for (QChar c : text) typeKey(c.toUpper().unicode(), QString(c));
}

/// Sends a mouse event at pos (in widget's coordinates).
inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos,
                      Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, mods);
    QApplication::sendEvent(widget, &e);
}

/// Shows the window and makes it the active one, so that focus works as for a user.
inline bool activate(QWidget* top) {
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    return waitFor([top] { return top->isActiveWindow(); });
}

}  // namespace vt::qt::test

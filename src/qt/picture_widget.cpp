/*
 * Hands painting, mouse and wheel events to replaceable callbacks, and tracks whether a button is
 * held so that a painter can draw the pressed state.
 */
#include "qt/picture_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace vt::qt {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);  // moves without a button reach the handlers too
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (!painter) return;
    QPainter p(this);
    painter(p, *this);
}

void PictureWidget::report(QMouseEvent* event) {
    if (onMouse) onMouse(event);
    event->accept();
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    update();
    report(event);
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
    report(event);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    // buttons() no longer includes the released button, so the widget stays pressed until the last
    // one is up.
    if (event->buttons() == Qt::NoButton) {
        pressed_ = false;
        update();
    }
    report(event);
}

// Qt sends this in place of the second press, so it must set pressed_ too.
void PictureWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = true;
    update();
    report(event);
}

void PictureWidget::wheelEvent(QWheelEvent* event) {
    if (onWheel) onWheel(event);
    event->accept();
}

}  // namespace vt::qt

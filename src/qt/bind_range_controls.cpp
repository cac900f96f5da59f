// The slider and the up-down control. The slider is a QSlider: the user's moves
// (a drag, a click beside the thumb, a key, the wheel) raise Scroll, and letting
// go of the mouse raises MouseUp (a turn of the wheel is a move and a release in
// one). The up-down control is a pair of arrow buttons; each click, and each
// repeat while one is held, arrives as its own UpClick or DownClick, and the
// arrow keys click them while the control has the focus.

#include <QKeyEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "forms/range_controls.h"
#include "qt/binding.h"
#include "qt/form_host.h"
#include "qt/key_map.h"
#include "qt/mouse_map.h"

namespace vt::qt {

using namespace forms;

namespace {

class SliderWidget : public QSlider {
  public:
    explicit SliderWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}
    /// Called once the slider has handled a release (button, modifiers, position).
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPointF)> released;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QSlider::mouseReleaseEvent(e);
        if (released) released(e->button(), e->modifiers(), e->position());
    }
    void wheelEvent(QWheelEvent* e) override {
        QSlider::wheelEvent(e);
        if (released) released(Qt::NoButton, e->modifiers(), e->position());
    }
};

class SliderBinding : public Binding {
  public:
    SliderBinding(FormHost& host, Slider& slider, SliderWidget* widget)
        : Binding(host, slider, widget), slider_(slider), widget_(widget) {
        widget->setTracking(true);
        widget->setFocusPolicy(Qt::StrongFocus);
        connect(widget, &QSlider::valueChanged, this, [this](int v) {
            if (applying_) return;
            fromWidget([&] { slider_.userScroll(v); }, {Prop::Value});
        });
        widget->released = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPointF p) {
            slider_.fireMouseUp(buttonOf(b), shiftBitsOf(m), host_.toTwips(p.x()),
                                host_.toTwips(p.y()));
        };
    }

  protected:
    void sync(Prop p) override {
        if (p != Prop::Value) return Binding::sync(p);
        Applying applying(applying_);
        widget_->setRange(slider_.min(), slider_.max());
        widget_->setPageStep(slider_.largeChange());
        widget_->setSingleStep(slider_.smallChange());
        if (widget_->value() != slider_.value()) widget_->setValue(slider_.value());
    }

  private:
    Slider& slider_;
    SliderWidget* widget_;
};

/// Two stacked arrow buttons; the widget itself takes the focus and the arrow keys.
class UpDownWidget : public QWidget {
  public:
    explicit UpDownWidget(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        up = arrow(Qt::UpArrow, QStringLiteral("Up"));
        down = arrow(Qt::DownArrow, QStringLiteral("Down"));
        layout->addWidget(up);
        layout->addWidget(down);
    }
    QToolButton* up;
    QToolButton* down;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Up)
            up->animateClick();
        else if (e->key() == Qt::Key_Down)
            down->animateClick();
        else
            QWidget::keyPressEvent(e);
    }

  private:
    QToolButton* arrow(Qt::ArrowType type, const QString& name) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setAccessibleName(name);
        return b;
    }
};

class UpDownBinding : public Binding {
  public:
    UpDownBinding(FormHost& host, UpDown& upDown, UpDownWidget* widget)
        : Binding(host, upDown, widget), upDown_(upDown) {
        connect(widget->up, &QToolButton::clicked, this,
                [this] { fromWidget([&] { upDown_.clickUp(); }, {}); });
        connect(widget->down, &QToolButton::clicked, this,
                [this] { fromWidget([&] { upDown_.clickDown(); }, {}); });
    }

  private:
    UpDown& upDown_;
};

}  // namespace

std::unique_ptr<Binding> bindSlider(FormHost& host, Slider& slider, QWidget* parent) {
    return std::make_unique<SliderBinding>(host, slider, new SliderWidget(parent));
}

std::unique_ptr<Binding> bindUpDown(FormHost& host, UpDown& upDown, QWidget* parent) {
    return std::make_unique<UpDownBinding>(host, upDown, new UpDownWidget(parent));
}

}  // namespace vt::qt

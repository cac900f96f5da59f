// The slider and the up-down control. The slider is a QSlider (a 64-bit range wider
// than its int values is scaled here, never in the core): the user's moves
// (a drag, a click beside the thumb, a key, the wheel) raise Scroll, and letting
// go of the mouse raises MouseUp (a turn of the wheel is a move and a release in
// one). The up-down control is a pair of arrow buttons; each click, and each
// repeat while one is held, arrives as its own UpClick or DownClick, and the
// arrow keys click them while the control has the focus.

#include <QKeyEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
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

/// The toolkit's slider holds int values; the core's holds any 64-bit range. A range
/// that fits is shown as it is; a wider one in kScaledSteps even steps, each step
/// mapped back to the nearest core value and both ends exact.
class SliderScale {
  public:
    static constexpr int kScaledSteps = 1 << 30;
    explicit SliderScale(const Slider& s) : min_(s.min()), max_(s.max()) {
        scaled_ = min_ < INT_MIN || max_ > INT_MAX || max_ - min_ > INT_MAX;
    }
    int min() const { return scaled_ ? 0 : static_cast<int>(min_); }
    int max() const { return scaled_ ? kScaledSteps : static_cast<int>(max_); }
    int toWidget(std::int64_t v) const {
        if (!scaled_) return static_cast<int>(v);
        if (v >= max_) return kScaledSteps;
        return static_cast<int>(std::llround(static_cast<long double>(v - min_) * kScaledSteps /
                                              static_cast<long double>(max_ - min_)));
    }
    std::int64_t toCore(int w) const {
        if (!scaled_) return w;
        if (w >= kScaledSteps) return max_;
        return min_ + static_cast<std::int64_t>(std::llround(
                          static_cast<long double>(w) * static_cast<long double>(max_ - min_) /
                          kScaledSteps));
    }
    /// A step of the core's (a page, an arrow) in widget steps, at least one.
    int stepOf(std::int64_t change) const {
        if (!scaled_) return static_cast<int>(std::min<std::int64_t>(change, INT_MAX));
        return std::max(1, toWidget(min_ + change));
    }

  private:
    std::int64_t min_, max_;
    bool scaled_ = false;
};

class SliderBinding : public Binding {
  public:
    SliderBinding(FormHost& host, Slider& slider, SliderWidget* widget)
        : Binding(host, slider, widget), slider_(slider), widget_(widget) {
        widget->setTracking(true);
        widget->setFocusPolicy(Qt::StrongFocus);
        connect(widget, &QSlider::valueChanged, this, [this](int v) {
            if (applying_) return;
            fromWidget([&] { slider_.userScroll(SliderScale(slider_).toCore(v)); }, {Prop::Value});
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
        const SliderScale scale(slider_);
        widget_->setRange(scale.min(), scale.max());
        widget_->setPageStep(scale.stepOf(slider_.largeChange()));
        widget_->setSingleStep(scale.stepOf(slider_.smallChange()));
        const int v = scale.toWidget(slider_.value());
        if (widget_->value() != v) widget_->setValue(v);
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

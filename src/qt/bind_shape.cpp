// Rectangle shapes: a frame with the shape's filled boxes painted over the area it
// covers (boxes are kept in the window's twips). It takes no mouse input: presses
// reach the window beneath, as over a drawn shape.

#include <QPainter>
#include <QWidget>

#include "forms/shape.h"
#include "qt/binding.h"
#include "qt/form_host.h"
#include "qt/grid_model.h"

namespace vt::qt {

using namespace forms;

namespace {

class ShapeWidget : public QWidget {
  public:
    ShapeWidget(FormHost& host, Shape& shape, QWidget* parent)
        : QWidget(parent), host_(host), shape_(shape) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The boxes are placed by the window's coordinates; the widget sits at the shape's.
        const QPoint origin = host_.toPxRect(shape_.geometry()).topLeft();
        for (const DrawnBox& b : shape_.boxes()) {
            const QRect r = host_.toPxRect({b.left, b.top, b.right - b.left, b.bottom - b.top});
            if (r.width() > 0 && r.height() > 0)
                p.fillRect(r.translated(-origin), toQColor(b.colour));
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

  private:
    FormHost& host_;
    Shape& shape_;
};

class ShapeBinding : public Binding {
  public:
    ShapeBinding(FormHost& host, Shape& shape, ShapeWidget* widget)
        : Binding(host, shape, widget) {}

  protected:
    void sync(Prop p) override {
        if (p == Prop::Cells) {
            if (widget_) widget_->update();
        } else {
            Binding::sync(p);
        }
    }
};

}  // namespace

std::unique_ptr<Binding> bindShape(FormHost& host, Shape& shape, QWidget* parent) {
    return std::make_unique<ShapeBinding>(host, shape, new ShapeWidget(host, shape, parent));
}

}  // namespace vt::qt

// Picture boxes and images: a PictureWidget whose mouse events become the control's
// MouseDown, MouseMove, MouseUp, Click and DblClick, with positions in twips from
// the control's own corner. A double click's second press arrives only as the
// double click, as in the original runtime. The wheel raises MouseWheel once per
// whole notch.

#include <QMouseEvent>

#include "qt/binding.h"
#include "qt/form_host.h"
#include "qt/key_map.h"
#include "qt/mouse_map.h"
#include "qt/picture_widget.h"

namespace vt::qt {

using namespace forms;

namespace {

class PictureBinding : public Binding {
  public:
    PictureBinding(FormHost& host, Control& picture, PictureWidget* widget)
        : Binding(host, picture, widget) {
        widget->onMouse = [this](QMouseEvent* e) { mouse(e); };
        widget->onWheel = [this](QWheelEvent* e) {
            if (const int n = notches_.add(*e))
                control_.fireMouseWheel(n, shiftBitsOf(e->modifiers()));
        };
    }

  private:
    void mouse(QMouseEvent* e) {
        const QPointF p = e->position();
        double border = control_.kind() == Kind::PictureBox
                            ? static_cast<const PictureBox&>(control_).border
                            : 0;
        const double x = host_.toTwips(p.x()) - border, y = host_.toTwips(p.y()) - border;
        const int shift = shiftBitsOf(e->modifiers());
        switch (e->type()) {
            case QEvent::MouseButtonPress:
                control_.fireMouseDown(buttonOf(e->button()), shift, x, y);
                break;
            case QEvent::MouseMove:
                control_.fireMouseMove(buttonsOf(e->buttons()), shift, x, y);
                break;
            case QEvent::MouseButtonRelease:
                control_.fireMouseUp(buttonOf(e->button()), shift, x, y);
                if (e->button() == Qt::LeftButton && widget_ &&
                    widget_->rect().contains(p.toPoint()))
                    control_.fireClick();
                break;
            case QEvent::MouseButtonDblClick:
                control_.fireDblClick();
                break;
            default:
                break;
        }
    }

    WheelNotches notches_;
};

}  // namespace

std::unique_ptr<Binding> bindPicture(FormHost& host, Control& picture, QWidget* parent) {
    return std::make_unique<PictureBinding>(host, picture, new PictureWidget(parent));
}

}  // namespace vt::qt

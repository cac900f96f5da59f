/*
 * Passes each change a control reports to the virtual sync, which writes that one property into
 * the widget. While user input is being pushed into the core, these notifications are dropped, and
 * fromWidget syncs its listed properties afterwards. The two functions at the end convert between
 * the core's byte offsets and Qt's UTF-16 positions.
 */
#include "qt/binding.h"

#include "qt/form_host.h"

namespace vt::qt {

using namespace forms;

Binding::Binding(FormHost& host, Control& control, QWidget* widget)
    : host_(host), control_(control), widget_(widget) {
    observer_ = control.observe([this](Prop p) {
        if (!pushing_) sync(p);
    });
}

Binding::~Binding() {
    // The observer captures this, so it must go before the binding does; the control has to
    // outlive the binding.
    control_.unobserve(observer_);
}

void Binding::syncAll() {
    // Text precedes Selection, whose offsets refer to it.
    for (Prop p :
         {Prop::Items, Prop::Text, Prop::Caption, Prop::Value, Prop::Cells, Prop::Selection,
          Prop::Interval, Prop::ToolTip, Prop::Geometry, Prop::Enabled, Prop::Visible, Prop::Focus,
          Prop::Shortcut})
        sync(p);
}

void Binding::sync(Prop p) {
    // Null for a control without a widget, and also once Qt has deleted the widget.
    if (!widget_) return;
    Applying applying(applying_);
    switch (p) {
        case Prop::Enabled:
            widget_->setEnabled(control_.enabled());
            break;
        case Prop::Visible:
            widget_->setVisible(control_.visible());
            break;
        case Prop::ToolTip:
            // Assistive technology reads the tooltip as the accessible description;
            // set it too, as not every widget's interface falls back on the tooltip.
            widget_->setToolTip(toQString(control_.toolTipText()));
            widget_->setAccessibleDescription(toQString(control_.toolTipText()));
            break;
        case Prop::Geometry: {
            QRect r = host_.toPxRect(control_.geometry());
            // Inside a picture box, positions count from its inner area.
            if (const Control* box = control_.container(); box && box->kind() == Kind::PictureBox) {
                int border = host_.toPx(static_cast<const PictureBox*>(box)->border);
                r.translate(border, border);
            }
            if (widget_->geometry() != r) widget_->setGeometry(r);
            break;
        }
        case Prop::Focus:
            // Only gaining focus is acted on; a control that loses it is left to whichever takes
            // it.
            if (control_.hasFocus() && widget_->window()->focusWidget() != widget_)
                widget_->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

int qtIndexOfByte(const std::string& utf8, int byteOffset) {
    // Offsets outside the text are clamped to its ends.
    const int n = std::clamp(byteOffset, 0, static_cast<int>(utf8.size()));
    return static_cast<int>(QString::fromUtf8(utf8.data(), n).size());
}

int byteOfQtIndex(const QString& text, int index) {
    return static_cast<int>(text.left(index).toUtf8().size());
}

}  // namespace vt::qt

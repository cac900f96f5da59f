// Check boxes: a QCheckBox; value 0 unchecked, 1 checked, anything else grey.

#include <QCheckBox>

#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

class CheckBoxBinding : public Binding {
  public:
    CheckBoxBinding(FormHost& host, CheckBox& box, QCheckBox* widget)
        : Binding(host, box, widget), box_(box), check_(widget) {
        connect(widget, &QCheckBox::clicked, this, [this](bool checked) {
            if (applying_) return;
            box_.setValue(checked ? 1 : 0);
            // With the third state still on after a grey value, a click on an unchecked box turns
            // the widget grey and reports true; the value becomes 1, and this sync moves the
            // widget from grey to checked.
            sync(Prop::Value);
        });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Caption) {
            check_->setText(toQString(box_.caption()));
        } else if (p == Prop::Value) {
            const Qt::CheckState state = box_.value() == 0   ? Qt::Unchecked
                                         : box_.value() == 1 ? Qt::Checked
                                                             : Qt::PartiallyChecked;
            if (check_->checkState() == state) return;
            // While this guard lives, the click handler above ignores signals, so a value being
            // shown is not written back to the box.
            Applying applying(applying_);
            check_->setTristate(state == Qt::PartiallyChecked);
            check_->setCheckState(state);
        } else {
            Binding::sync(p);
        }
    }

  private:
    CheckBox& box_;
    QCheckBox* check_;
};

}  // namespace

// The binding keeps a reference to box, which must outlive it; a non-null parent owns the new
// widget.
std::unique_ptr<Binding> bindCheckBox(FormHost& host, CheckBox& box, QWidget* parent) {
    return std::make_unique<CheckBoxBinding>(host, box, new QCheckBox(parent));
}

}  // namespace vt::qt

// Option buttons: a QRadioButton in Qt's own exclusive group (the radio buttons of
// the same container, as the core groups them), so that assistive technology reports
// radio buttons, one of them checked. The core still decides: checking a button
// (by the mouse, the keys, or the toggle action of assistive technology) selects it
// in the core, which clears the others and raises Click, and so does a click on the
// button already checked; the core's values are written back into the widgets.

#include <QRadioButton>

#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

class OptionButtonBinding : public Binding {
  public:
    OptionButtonBinding(FormHost& host, OptionButton& button, QRadioButton* widget)
        : Binding(host, button, widget), button_(button), radio_(widget) {
        widget->setAutoExclusive(true);
        connect(widget, &QRadioButton::toggled, this, [this](bool on) {
            if (on) select();
        });
        // Every click starts with a press; only a click that checks nothing new is
        // left to clicked.
        connect(widget, &QRadioButton::pressed, this,
                [this] { pressedChecked_ = radio_->isChecked(); });
        connect(widget, &QRadioButton::clicked, this, [this] {
            if (pressedChecked_) select();
        });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Caption) {
            radio_->setText(toQString(button_.caption()));
        } else if (p == Prop::Value) {
            if (radio_->isChecked() == button_.value()) return;
            Applying applying(applying_);
            if (button_.value()) {
                radio_->setChecked(true);  // Qt clears the sibling that was checked
            } else {
                // An exclusive group never clears its checked button by itself; the
                // core clears it before it selects another, or leaves none selected.
                radio_->setAutoExclusive(false);
                radio_->setChecked(false);
                radio_->setAutoExclusive(true);
            }
        } else {
            Binding::sync(p);
        }
    }

  private:
    void select() {
        if (applying_) return;
        button_.setValue(true);
        sync(Prop::Value);  // the handler may have chosen otherwise
    }

    OptionButton& button_;
    QRadioButton* radio_;
    bool pressedChecked_ = false;
};

}  // namespace

std::unique_ptr<Binding> bindOptionButton(FormHost& host, OptionButton& button, QWidget* parent) {
    return std::make_unique<OptionButtonBinding>(host, button, new QRadioButton(parent));
}

}  // namespace vt::qt

// Option buttons: a QRadioButton. The core keeps the group exclusive, so Qt's own
// exclusivity is off; a click selects the button in the core, which raises Click.

#include <QRadioButton>

#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

class OptionButtonBinding : public Binding {
  public:
    OptionButtonBinding(FormHost& host, OptionButton& button, QRadioButton* widget)
        : Binding(host, button, widget), button_(button), radio_(widget) {
        widget->setAutoExclusive(false);
        connect(widget, &QRadioButton::clicked, this, [this] {
            if (applying_) return;
            button_.setValue(true);
            sync(Prop::Value);  // a click on the selected button must not clear it
        });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Caption) {
            radio_->setText(toQString(button_.caption()));
        } else if (p == Prop::Value) {
            if (radio_->isChecked() == button_.value()) return;
            Applying applying(applying_);
            radio_->setChecked(button_.value());
        } else {
            Binding::sync(p);
        }
    }

  private:
    OptionButton& button_;
    QRadioButton* radio_;
};

}  // namespace

std::unique_ptr<Binding> bindOptionButton(FormHost& host, OptionButton& button, QWidget* parent) {
    return std::make_unique<OptionButtonBinding>(host, button, new QRadioButton(parent));
}

}  // namespace vt::qt

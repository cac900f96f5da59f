// Command buttons: a QPushButton. "&" in the caption marks the access key, as in
// Qt. Enter and Escape reach the default and cancel buttons through the core's key
// routing; Enter on a focused button clicks that button.

#include <QPushButton>

#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

class CommandButtonBinding : public Binding {
  public:
    CommandButtonBinding(FormHost& host, CommandButton& button, QPushButton* widget)
        : Binding(host, button, widget), button_(button), push_(widget) {
        widget->setAutoDefault(true);
        widget->setDefault(button.isDefault);
        connect(widget, &QPushButton::clicked, this, [this] { button_.fireClick(); });
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Caption)
            push_->setText(toQString(button_.caption()));
        else
            Binding::sync(p);
    }

  private:
    CommandButton& button_;
    QPushButton* push_;
};

}  // namespace

std::unique_ptr<Binding> bindCommandButton(FormHost& host, CommandButton& button, QWidget* parent) {
    return std::make_unique<CommandButtonBinding>(host, button, new QPushButton(parent));
}

}  // namespace vt::qt

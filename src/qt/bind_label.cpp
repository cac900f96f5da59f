// Labels: a QLabel showing the caption as plain text.

#include <QLabel>

#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

// Carries caption changes one way, from the core's label into the widget; no widget signal is
// connected, so nothing here flows back.
class LabelBinding : public Binding {
  public:
    LabelBinding(FormHost& host, Label& label, QLabel* widget)
        : Binding(host, label, widget), label_(label), text_(widget) {
        // QLabel's default, AutoText, would render a caption such as "<b>x</b>" as markup; here
        // its tags show literally.
        widget->setTextFormat(Qt::PlainText);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget->setWordWrap(true);
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Caption) {
            const QString caption = toQString(label_.caption());
            // Syncing the same caption again leaves the widget untouched.
            if (text_->text() != caption) text_->setText(caption);
        } else {
            Binding::sync(p);
        }
    }

  private:
    Label& label_;
    QLabel* text_;
};

}  // namespace

std::unique_ptr<Binding> bindLabel(FormHost& host, Label& label, QWidget* parent) {
    return std::make_unique<LabelBinding>(host, label, new QLabel(parent));
}

}  // namespace vt::qt

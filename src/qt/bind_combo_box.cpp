// Combo boxes: a drop-down QComboBox of the entries; while no entry is chosen it
// shows the box's own text as its placeholder. The user's choice of an entry, the
// chosen one again included, raises Click.

#include <QComboBox>

#include "forms/combo_box.h"
#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

class ComboBoxBinding : public Binding {
  public:
    ComboBoxBinding(FormHost& host, ComboBox& box, QComboBox* widget)
        : Binding(host, box, widget), box_(box), combo_(widget) {
        widget->setEditable(false);
        connect(widget, &QComboBox::activated, this, [this](int index) {
            if (applying_) return;
            fromWidget([&] { box_.clickItem(index); }, {Prop::Selection});
        });
    }

  protected:
    void sync(Prop p) override {
        switch (p) {
            case Prop::Items: {
                Applying applying(applying_);
                combo_->clear();
                for (const ComboBox::Item& item : box_.items())
                    combo_->addItem(toQString(item.text));
                combo_->setCurrentIndex(box_.listIndex());
                break;
            }
            case Prop::Text:
            case Prop::Selection: {
                Applying applying(applying_);
                combo_->setPlaceholderText(box_.listIndex() < 0 ? toQString(box_.text())
                                                                : QString());
                if (combo_->currentIndex() != box_.listIndex())
                    combo_->setCurrentIndex(box_.listIndex());
                break;
            }
            default:
                Binding::sync(p);
        }
    }

  private:
    ComboBox& box_;
    QComboBox* combo_;
};

}  // namespace

std::unique_ptr<Binding> bindComboBox(FormHost& host, ComboBox& box, QWidget* parent) {
    return std::make_unique<ComboBoxBinding>(host, box, new QComboBox(parent));
}

}  // namespace vt::qt

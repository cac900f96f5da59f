// Progress bars: a QProgressBar. The core's value is a fraction of its range; the
// widget counts tenths, so that a long transfer moves the bar smoothly.

#include <QProgressBar>
#include <cmath>

#include "forms/progress_bar.h"
#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

constexpr float kSteps = 10;

class ProgressBarBinding : public Binding {
  public:
    ProgressBarBinding(FormHost& host, ProgressBar& bar, QProgressBar* widget)
        : Binding(host, bar, widget), bar_(bar), progress_(widget) {
        widget->setRange(steps(bar.min()), steps(bar.max()));
        widget->setFormat("%p%");
    }

  protected:
    void sync(Prop p) override {
        if (p == Prop::Value) {
            const int v = steps(bar_.value());
            if (progress_->value() != v) progress_->setValue(v);
        } else {
            Binding::sync(p);
        }
    }

  private:
    static int steps(float v) { return static_cast<int>(std::lround(v * kSteps)); }

    ProgressBar& bar_;
    QProgressBar* progress_;
};

}  // namespace

std::unique_ptr<Binding> bindProgressBar(FormHost& host, ProgressBar& bar, QWidget* parent) {
    return std::make_unique<ProgressBarBinding>(host, bar, new QProgressBar(parent));
}

}  // namespace vt::qt

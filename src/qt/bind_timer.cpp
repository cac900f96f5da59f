// Timers: a QTimer running while the control is enabled with a positive interval.
// A tick that arrives while the handler of the previous one still runs (it may
// yield to the event loop for a long time) is dropped, as the original runtime
// never re-entered a timer's handler.

#include <QTimer>

#include "qt/binding.h"

namespace vt::qt {

using namespace forms;

namespace {

class TimerBinding : public Binding {
  public:
    TimerBinding(FormHost& host, Timer& timer) : Binding(host, timer, nullptr), timer_(timer) {
        qtimer_ = new QTimer(this);
        connect(qtimer_, &QTimer::timeout, this, [this] {
            if (ticking_) return;
            Applying ticking(ticking_);
            timer_.tick();
        });
    }

  protected:
    void sync(Prop p) override {
        if (p != Prop::Enabled && p != Prop::Interval) return;
        // Enabling or changing the interval starts the count again.
        if (timer_.enabled() && timer_.interval() > 0)
            qtimer_->start(timer_.interval());
        else
            qtimer_->stop();
    }

  private:
    Timer& timer_;
    QTimer* qtimer_;
    bool ticking_ = false;
};

}  // namespace

std::unique_ptr<Binding> bindTimer(FormHost& host, Timer& timer) {
    return std::make_unique<TimerBinding>(host, timer);
}

}  // namespace vt::qt

#pragma once
// The progress window that every long operation shares: a caption naming the
// operation, a label naming the step, a bar from 0 to 100 and a Cancel button.
// It does nothing by itself; the operations drive it:
//
// 1. set the caption, Lab and Bar to 0, Show it (modeless) and yield once;
// 2. work in blocks: after each one set Bar, yield, and stop once Break is set;
// 3. Hide it;
// 4. report "... aborted" when Break is set, and clear Break in any case.

#include "forms/progress_bar.h"
#include "forms/window.h"

namespace vt {

class Progform : public forms::Window {
  public:
    explicit Progform(forms::UiServices& ui);

    /// The current step; may hold several lines (CR LF between them).
    forms::Label Lab{"Lab"};
    /// Percentage of the current transfer, 0 to 100.
    forms::ProgressBar Bar{"Bar"};
    forms::CommandButton Cancel{"Cancel", "Cancel"};

    /// Cancel request: set only by Cancel, cleared only by the operation that ends.
    bool Break = false;

    /// Requests cancellation; the running operation stops after its current block.
    /// Ignored while the window is hidden, when no operation runs.
    void Cancel_Click();
};

}  // namespace vt

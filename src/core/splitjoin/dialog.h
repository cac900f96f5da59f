#pragma once
// The confirmation window `Dialog` ("Are You sure ?"). It answers by leaving the
// main window's flag OK set or cleared; the executor picks the command up from
// the main window's Action on its next timer tick.

#include <string>

#include "forms/controls.h"
#include "forms/window.h"

namespace vt {

class App;

class Dialog : public forms::Window {
  public:
    explicit Dialog(App& app);

    App& app;

    /// The question, set by the caller before the window is shown.
    forms::Label Warning{"Warning"};
    forms::CommandButton OKButton{"OKButton", "OK"};
    forms::CommandButton CancelButton{"CancelButton", "Cancel"};

    /// Records action in the main window's Action, shows question and returns at
    /// once; the answer arrives later in the main window's OK.
    void Ask(const std::string& action, const std::string& question);

    /// Confirms: OK of the main window is set, the window hides.
    void OKButton_Click();
    /// Declines: OK of the main window is cleared, the window hides; Action stays.
    void CancelButton_Click();
};

}  // namespace vt

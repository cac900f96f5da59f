#pragma once
// The windows "Insert Bytes" (a count and a fill pattern) and "Fill Selection" (a
// pattern): they read what the user typed, refuse it with a message naming what is
// wrong (the boxes keep the text), and hand the bytes to the main window's command.

#include <string>

#include "forms/controls.h"
#include "forms/window.h"

namespace vt {

class App;

class PatternWindow : public forms::Window {
  public:
    enum class Purpose { InsertBytes, Fill };
    PatternWindow(App& app, Purpose purpose);

    App& app;
    const Purpose purpose;

    forms::Label CountLabel{"CountLabel", "Count (decimal, or hex after 0x):"};
    forms::TextBox Count{"Count"};
    forms::Label PatternLabel{"PatternLabel", "Fill pattern (hex bytes):"};
    forms::TextBox Pattern{"Pattern"};
    forms::CommandButton OKButton{"OKButton", "OK"};
    forms::CommandButton CancelButton{"CancelButton", "Cancel"};

    /// Shows the window with the boxes as they were left, the first box focused.
    void Ask();
    /// Reads the boxes; refuses bad input (told), else hides and runs the command.
    void OKButton_Click();
    void CancelButton_Click();
};

}  // namespace vt

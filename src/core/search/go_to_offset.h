#pragma once
// The window "Go to Offset": one box that takes an offset in decimal, hexadecimal,
// as a distance from the Show Window's start or as a per cent of the file, and
// moves the Show Window there as Enter in Dstart does.

#include <cstdint>

#include "forms/controls.h"
#include "forms/window.h"

namespace vt {

class App;

class GoToOffset : public forms::Window {
  public:
    explicit GoToOffset(App& app);

    App& app;

    forms::Label Prompt{"Prompt", "Offset:"};
    forms::TextBox Where{"Where"};
    forms::Label Forms{"Forms",
                       "Decimal 4.294.967.297, hexadecimal 0x100000001 or 100000001h, +200 "
                       "or -0x10 from the Show Window's start, 50% of the file"};
    forms::CommandButton OKButton{"OKButton", "OK"};
    forms::CommandButton CancelButton{"CancelButton", "Cancel"};

    /// Shows the window with the box's text selected, ready to be typed over.
    void Open();
    /// Reads the box; moves the Show Window and hides, or names the text and moves
    /// nothing.
    void OKButton_Click();
    void CancelButton_Click();

  private:
    /// The one place the result is shown: the Show Window starts at start as a
    /// value typed into Dstart puts it (bounded to the file).
    void showStart(std::int64_t start);
    void selectAll();
};

}  // namespace vt

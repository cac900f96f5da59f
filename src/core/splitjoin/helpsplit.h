#pragma once
// The split and join help window `Helpsplit`. It shows the main window's
// HelpSJmess as plain text and closes on a click anywhere in it.

#include <string>

#include "forms/controls.h"
#include "forms/window.h"

namespace vt {

class App;

/// The split and join help text: 34 lines, each ending in CR LF.
std::string BuildHelpSJmess();

class Helpsplit : public forms::Window {
  public:
    explicit Helpsplit(App& app);

    App& app;

    /// Plain text of many lines: a multi-line text box serves (no bold runs are shown).
    forms::TextBox RichTextBox1{"RichTextBox1"};

    /// What the Help buttons do: the help text and its caption, shown without blocking.
    void ShowHelp();

    void Form_Click();
    void RichTextBox1_Click();
    void RichTextBox1_DblClick();
};

}  // namespace vt

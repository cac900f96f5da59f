#pragma once
// What the split target and join windows share: the file dialog's lists and name
// box, the action button that records the command, Cancel and Help.

#include <string>

#include "dialogs/file_dialog.h"
#include "forms/controls.h"
#include "state/editor_state.h"

namespace vt {

class SplitJoinDialog : public FileDialog {
  public:
    EditorState& st;

    forms::CommandButton ActionB;
    forms::CommandButton Cancel{"Cancel", "Cancel"};
    forms::CommandButton HelpSJ{"HelpSJ", "Help"};

    /// Hides the window; a recorded command stays recorded.
    void Cancel_Click();
    /// Shows the split and join help.
    void HelpSJ_Click();

  protected:
    /// The lists, ActionB captioned action and Cancel at the top right, HelpSJ at
    /// helpTop; Enter presses ActionB, Escape and closing the window Cancel.
    SplitJoinDialog(App& app, std::string name, std::string caption, std::string action,
                    double helpTop);
};

}  // namespace vt

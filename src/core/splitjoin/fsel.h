#pragma once
// The split target window `Fsel`: the folder the parts go to and their base name.
// Its action button records the split ("split", or "del&split" when parts of an
// earlier split are there) with the full base path in the planner's BSfile and asks
// for confirmation; the executor runs it once confirmed. A split that could not run
// (no file, a name the rule cannot number, too many parts, the open file among the
// parts) is refused with a message before anything is recorded.

#include <optional>
#include <string>
#include <vector>

#include "files/file_identity.h"
#include "splitjoin/split_join_dialog.h"

namespace vt {

class Fsel : public SplitJoinDialog {
  public:
    explicit Fsel(App& app);

    /// The open file when the split was recorded: the split runs on that file only.
    std::optional<files::FileIdentity> SplitSource;
    /// The existing files the user agreed the split replaces: it replaces no other.
    std::vector<std::string> ConfirmedParts;

    /// Shows the folder of CurrentDir (listed again when it is already shown).
    void Form_Activate();
    /// A file clicked: its name becomes the base name.
    void Flist_Click();
    /// Records the split with the typed base name in the folder shown and asks for
    /// confirmation.
    void ActionB_Click();
    /// Hides the window, then records the split with the double-clicked file's name;
    /// a refused split shows the window again.
    void Flist_DblClick();
    /// Keeps the minimum size and lays the controls out by their anchors.
    void Form_Resize();

  private:
    /// Steps of ActionB for the base name name; false when the split was refused.
    bool recordSplit(const std::string& name);
};

}  // namespace vt

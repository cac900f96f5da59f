#pragma once
// The Save dialog `Saver`: the target of Save As and Save Chunk. The menu command
// stores the range in st and en and the mode in the caption ("Save File as.." for
// Save As), then shows the dialog without blocking; Save (or a double click on a
// listed file) asks before overwriting and runs the range save.

#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/file_dialog.h"
#include "files/file_identity.h"
#include "forms/controls.h"

namespace vt {

class Saver : public FileDialog {
  public:
    explicit Saver(App& app);

    forms::CommandButton Fsave{"Fsave", "Save"};
    forms::CommandButton Cancel{"Cancel", "Cancel"};

    /// The first and the last offset of the range to save, both included.
    std::int64_t st = 0, en = 0;
    /// The open file as it was when Save Chunk showed the dialog: the Chunk is saved
    /// only from that file as it was then.
    std::optional<files::FileIdentity> ShownFor;

    /// The caption that means Save As; any other means the editor stays on its file.
    static constexpr const char* kSaveAsCaption = "Save File as..";

    /// First show only: the lists start in CurrentDir; afterwards the dialog keeps the
    /// folder it last showed.
    void Form_Load();
    /// A file selected: its name goes to the name box.
    void Flist_Click();
    /// Saves under the double-clicked name.
    void Flist_DblClick();
    /// Saves under the typed name; an empty name is reported and the dialog stays.
    void Fsave_Click();
    /// Hides the dialog; nothing is saved.
    void Cancel_Click();
    /// Keeps the minimum size and lays the controls out by their anchors; nothing
    /// while the window is minimised.
    void Form_Resize();

  private:
    /// The confirmation shared by Save and the double click: the target is name in
    /// the folder shown; a refused save and a failure are reported and the dialog
    /// shown again; an existing target is overwritten only when the user says OK.
    void confirm(const std::string& name, bool fromList);
};

}  // namespace vt

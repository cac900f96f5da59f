#pragma once
// The Open dialog `Loader` ("Open File"): a drive list, a folder list and a file
// list kept in step with CurrentDir, a name box, and Load and Cancel. It is shown
// without blocking the main window, at start-up when no file was named and by the
// File menu's Open; Load hands the chosen file to the main window's OpenFile.

#include "dialogs/file_dialog.h"
#include "forms/controls.h"
#include "state/editor_state.h"

namespace vt {

class Loader : public FileDialog {
  public:
    explicit Loader(App& app);

    EditorState& st;

    forms::CommandButton Fload{"Fload", "Load"};
    forms::CommandButton Cancel{"Cancel", "Cancel"};
    forms::Label Label1{"Label1", "File size"};
    forms::Label Labsize{"Labsize", "0"};

    /// A file selected: its name goes to the name box, its size to Labsize.
    void Flist_Click();
    /// A file double-clicked: selected as by a click, then loaded.
    void Flist_DblClick();
    /// Opens the typed name in the folder shown. An empty name, or one that names no
    /// file, is reported and the dialog stays; a file that cannot be opened is
    /// reported and the open file stays open.
    void Fload_Click();
    /// Hides the dialog and shows the main window.
    void Cancel_Click();
    /// Keeps the minimum size and lays the controls out by their anchors; nothing
    /// while the window is minimised.
    void Form_Resize();
};

}  // namespace vt

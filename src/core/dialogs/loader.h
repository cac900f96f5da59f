#pragma once
// The Open dialog `Loader` ("Open File"): a drive list, a folder list and a file
// list kept in step with CurrentDir, a name box, and Load and Cancel. It is shown
// without blocking the main window, at start-up when no file was named and by the
// File menu's Open; Load hands the chosen file to the main window's OpenFile.

#include <string>

#include "forms/controls.h"
#include "forms/file_lists.h"
#include "forms/window.h"
#include "state/editor_state.h"

namespace vt {

class App;

class Loader : public forms::Window {
  public:
    explicit Loader(App& app);

    App& app;
    EditorState& st;

    forms::DriveList Drive1{"Drive1"};
    forms::DirList Dlist{"Dlist"};
    forms::FileList Flist{"Flist"};
    forms::TextBox Ftext{"Ftext"};
    forms::CommandButton Fload{"Fload", "Load"};
    forms::CommandButton Cancel{"Cancel", "Cancel"};
    forms::Label Label1{"Label1", "File size"};
    forms::Label Labsize{"Labsize", "0"};

    /// The smallest outer size the dialog keeps, in twips.
    static constexpr double kMinWidth = 5440;
    static constexpr double kMinHeight = 3330;

    /// The chosen drive: probes it and moves the folder list there, or reports
    /// "Drive is not present" and shows the drive of the folder still listed.
    void Drive1_Change();
    /// The folder list moved: the file list and CurrentDir follow it.
    void Dlist_Change();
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
    /// Lists the drives, folders and files again (files created meanwhile appear).
    void Form_Activate();
    /// Keeps the minimum size and lays the controls out by their anchors; nothing
    /// while the window is minimised.
    void Form_Resize();

    /// Points the drive, folder and file lists at folder, or at its nearest
    /// ancestor that can be listed when folder is gone.
    void pointAt(const std::string& folder);
    /// The folder the folder list shows, ending with the separator (CurrentDir
    /// before the lists were ever pointed anywhere).
    std::string shownFolder() const;
};

}  // namespace vt

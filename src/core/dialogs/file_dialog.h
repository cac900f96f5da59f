#pragma once
// What the editor's file dialogs have in common (Open, Save, and the split and join
// windows): a drive list, a folder list and a file list kept in step with
// CurrentDir, a name box, the smallest size they keep and the anchor layout of the
// lists. A concrete dialog adds its buttons and labels, wires its own handlers and
// lays out its buttons before calling placeLists.

#include <string>

#include "dialogs/place_control.h"
#include "forms/controls.h"
#include "forms/file_lists.h"
#include "forms/window.h"

namespace vt {

class App;

class FileDialog : public forms::Window {
  public:
    App& app;

    forms::DriveList Drive1{"Drive1"};
    forms::DirList Dlist{"Dlist"};
    forms::FileList Flist{"Flist"};
    forms::TextBox Ftext{"Ftext"};

    /// The smallest outer size the dialog keeps, in twips.
    static constexpr double kMinWidth = 5440;
    static constexpr double kMinHeight = 3330;

    /// The chosen drive: probes it and moves the folder list there, or reports
    /// "Drive is not present" and shows the drive of the folder still listed.
    void Drive1_Change();
    /// The folder list moved: the file list and CurrentDir follow it.
    void Dlist_Change();
    /// Lists the drives, folders and files again (files created meanwhile appear).
    void Form_Activate();

    /// Points the drive, folder and file lists at folder, or at its nearest
    /// ancestor that can be listed when folder is gone; CurrentDir follows.
    void pointAt(const std::string& folder);
    /// The folder the lists show, ending with the separator (CurrentDir before they
    /// were ever pointed anywhere).
    std::string shownFolder() const;

  protected:
    /// Registers the three lists and the name box at their design places and wires
    /// the drive, folder and activate handlers.
    FileDialog(App& app, std::string name, std::string caption);

    /// Registers control c of the dialog at its design place, in twips.
    void addAt(forms::Control& c, double left, double top, double width, double height);
    /// The first half of a resize: false while the window is minimised (nothing is
    /// laid out then); otherwise raises the size to the minimum and returns true.
    bool keepMinimumSize();
    /// Lays out the lists and the name box: the drive list and the name box reach up
    /// to button, the name box is placed by name (at the bottom unless told), the
    /// folder list takes 35 per cent of the width below the drive list and the file
    /// list the rest up to button, both down to the name box. button is placed first.
    void placeLists(const forms::Control& button, const dialogs::Placement& name);
    void placeLists(const forms::Control& button);
};

}  // namespace vt

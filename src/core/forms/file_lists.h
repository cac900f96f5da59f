#pragma once
// The three file-system lists of the file dialogs: the drive list (the volumes the
// UI services offer), the folder list (a folder with its ancestors and its
// subfolders) and the file list (the files of one folder). They are real views of
// the file system: setting a path lists it, and a folder that cannot be listed
// throws FileError and leaves the list as it was. Hidden entries (names starting
// with ".") are not listed; names sort without regard to case.

#include <string>
#include <vector>

#include "forms/control.h"

namespace vt::forms {

/// True for a root folder ("/" here; "c:\" on Windows).
bool IsRootFolder(const std::string& path);

/// path without trailing separators, except that a root keeps its one.
std::string NormalFolder(std::string path);

/// folder and name joined by exactly one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

/// The folder that holds path (normalised); a root is its own parent.
std::string ParentFolder(const std::string& path);

/// The volume of volumes that holds path: the drive letter and colon on Windows,
/// elsewhere the longest mount point that is path or one of its ancestors ("/"
/// when none is).
std::string DriveOfPath(const std::string& path, const std::vector<std::string>& volumes);

/// The drive list: the volumes of the UI services, one of them chosen.
class DriveList : public Control {
  public:
    explicit DriveList(std::string name) : Control(std::move(name), Kind::DriveList) {}

    /// The volumes offered, in the order the UI services gave them.
    const std::vector<std::string>& items() const { return items_; }
    /// Lists the volumes again from the owning window's UI services.
    void refresh();
    /// The chosen volume ("" until one is chosen).
    const std::string& drive() const { return drive_; }
    /// Chooses the volume that holds path (a volume itself, or any path on it), as
    /// the user's choice does; raises Change when the choice differs.
    void setDrive(const std::string& path);

  private:
    std::vector<std::string> items_;
    std::string drive_;
};

/// One row of the folder list as the binding shows it.
struct DirRow {
    std::string label;
    std::string path;
    int depth;
    /// An ancestor or the folder itself (shown open), not a subfolder.
    bool open;
    bool operator==(const DirRow&) const = default;
};

/// The folder list: the folder whose files the file list shows.
class DirList : public Control {
  public:
    explicit DirList(std::string name) : Control(std::move(name), Kind::DirList) {}

    /// The folder, without a trailing separator unless it is a root ("" at first).
    const std::string& path() const { return path_; }
    /// Lists folder and makes it the path; raises Change when the path differs.
    /// Throws FileError, changing nothing, when folder cannot be listed.
    void setPath(const std::string& folder);
    /// The subfolders of the path, sorted.
    const std::vector<std::string>& subfolders() const { return subfolders_; }
    /// The folder's ancestors from the root, the folder itself, then its subfolders.
    std::vector<DirRow> rows() const;
    /// The index in rows() of the folder itself (-1 before the first path).
    int currentRow() const;
    /// What a double click on row does: that folder becomes the path. A folder that
    /// cannot be listed gives a message box and a fresh listing of the path.
    void open(int row);
    /// Lists the path again (subfolders created or removed meanwhile).
    void refresh();

  private:
    std::string path_;
    std::vector<std::string> subfolders_;
};

/// The file list: the files of one folder, one of them selected, or, with extended
/// selection, any number of them (a click selects one, Ctrl-click toggles one,
/// Shift-click selects the range from the last click without Shift).
class FileList : public Control {
  public:
    explicit FileList(std::string name) : Control(std::move(name), Kind::FileList) {}

    /// Extended multiple selection; part of the window's design, set before use.
    bool multiSelect = false;

    const std::string& path() const { return path_; }
    /// Lists the files of folder and makes it the path, with nothing selected.
    /// Throws FileError, changing nothing, when folder cannot be listed.
    void setPath(const std::string& folder);
    /// The names of the files, sorted.
    const std::vector<std::string>& files() const { return files_; }
    /// The current index (the one selected, or clicked last with extended
    /// selection), -1 when none is.
    int listIndex() const { return listIndex_; }
    /// Makes index (bounded to -1 .. files-1) current and the only one selected,
    /// without raising Click.
    void setListIndex(int index);
    /// The current name, "" when none is.
    std::string fileName() const;
    /// True when entry index is selected (false outside the list).
    bool selected(int index) const;
    /// The selected names in list order.
    std::vector<std::string> selectedFiles() const;
    /// Lists the path again; selected names stay selected while they exist.
    void refresh();
    /// What the user's click on item index does, with the Shift and Ctrl bits of
    /// shift (vbShiftMask, vbCtrlMask) used by extended selection: the selection
    /// changes, index becomes current, then Click.
    void clickItem(int index, int shift = 0);
    /// The shift state of the click being handled (or handled last).
    int clickShift() const { return clickShift_; }
    /// What the user's double click on item index does: select it, then DblClick.
    void dblClickItem(int index);
    /// The index of name in files(), -1 when it is not listed.
    int indexOf(const std::string& name) const;

  private:
    void selectOnly(int index);

    std::string path_;
    std::vector<std::string> files_;
    /// One flag per entry of files_.
    std::vector<bool> selected_;
    int listIndex_ = -1;
    /// Where a Shift-click's range starts: the last click without Shift.
    int anchor_ = -1;
    int clickShift_ = 0;
};

}  // namespace vt::forms

/*
 * Backs the drive, folder and file lists with real directory listings, using path helpers that
 * bring folders to one form first so that paths can be compared as strings. Setting a path lists
 * the folder before touching any member, so an exception leaves the old state; refreshing catches
 * that error and shows an empty listing instead. The file list keeps names, selection flags,
 * current index and anchor in parallel, and these must change together before observers are
 * notified.
 */
#include "forms/file_lists.h"

#include <algorithm>

#include "files/file_error.h"
#include "files/file_system.h"
#include "forms/keys.h"
#include "forms/window.h"

namespace vt::forms {

namespace {

using files::IsPathSeparator;

bool hidden(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

// Bytes other than A to Z pass unchanged, so accented letters are not folded.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Case-blind order, with the exact bytes breaking ties so the order is total.
bool nameLess(const std::string& a, const std::string& b) {
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                     [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
    // Neither less nor greater means equal but for case; then the bytes decide, so "A.txt" comes
    // before "a.txt".
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                     [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
    return less || (!greater && a < b);
}

/// The visible entries of folder that are (or are not) folders, sorted.
std::vector<std::string> listNames(const std::string& folder, bool folders) {
    // Raised as a FileError so that callers handle it like a folder that cannot be listed.
    if (folder.empty()) throw files::FileError("Cannot list folder: no folder given");
    std::vector<std::string> names;
    for (const files::DirEntry& e : files::ListDirectory(folder))
        if (e.isDir == folders && !hidden(e.name)) names.push_back(e.name);
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

}  // namespace

bool IsRootFolder(const std::string& path) {
#ifdef _WIN32
    if (path.size() == 3 && path[1] == ':' && IsPathSeparator(path[2])) return true;
#endif
    // The empty check is needed because all_of is true for an empty range.
    return !path.empty() && std::all_of(path.begin(), path.end(), IsPathSeparator);
}

std::string NormalFolder(std::string path) {
    while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
#ifdef _WIN32
    // Stripping "c:\" leaves "c:", so the separator that makes it a root is put back.
    if (path.size() == 2 && path[1] == ':') path += files::PathSeparator();
#endif
    return path;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (IsPathSeparator(folder.back())) return folder + name;
    return folder + files::PathSeparator() + name;
}

// Cuts after the last separator and normalises the rest: "/home/user/" gives "/home", and "/home"
// gives "/".
std::string ParentFolder(const std::string& path) {
    const std::string p = NormalFolder(path);
    if (p.empty() || IsRootFolder(p)) return p;
    std::size_t pos = p.size();
    while (pos > 0 && !IsPathSeparator(p[pos - 1])) --pos;
    if (pos == 0) return p;  // a relative name has no parent we can tell
    return NormalFolder(p.substr(0, pos));
}

std::string DriveOfPath(const std::string& path, const std::vector<std::string>& volumes) {
#ifdef _WIN32
    (void)volumes;
    return path.substr(0, 2);
#else
    std::string best;
    std::size_t bestLength = 0;
    for (const std::string& volume : volumes) {
        const std::string v = NormalFolder(volume);
        if (v.empty() || path.compare(0, v.size(), v) != 0) continue;
        // A matching prefix must end at a name boundary: "/mnt/usb" does not hold "/mnt/usb2/x". A
        // root already ends in its separator, so the next character is not checked.
        const bool onIt =
            path.size() == v.size() || IsRootFolder(v) || IsPathSeparator(path[v.size()]);
        // The longest match wins whatever the order of volumes: for "/mnt/usb/a", "/mnt/usb" beats
        // "/". The volume is returned as it was given, not normalised.
        if (onIt && (best.empty() || v.size() > bestLength)) {
            best = volume;
            bestLength = v.size();
        }
    }
    return best.empty() ? std::string(1, files::PathSeparator()) : best;
#endif
}

void DriveList::refresh() {
    if (!window()) return;
    std::vector<std::string> volumes = window()->ui().Volumes();
    assign(items_, std::move(volumes), Prop::Items);
}

void DriveList::setDrive(const std::string& path) {
    // Filled on first use, as the match needs the volumes.
    if (items_.empty()) refresh();
    const std::string d = DriveOfPath(path, items_);
    if (d == drive_) return;
    drive_ = d;
    notify(Prop::Value);
    fireChange();
}

void DirList::setPath(const std::string& folder) {
    const std::string p = NormalFolder(folder);
    // Listed before any member changes, because this may throw.
    std::vector<std::string> names = listNames(p, true);
    const bool changed = p != path_;
    path_ = p;
    subfolders_ = std::move(names);
    // Sent even for the same path, since the subfolders may differ; Change is only for a new path.
    notify(Prop::Items);
    if (changed) fireChange();
}

std::vector<DirRow> DirList::rows() const {
    std::vector<DirRow> out;
    if (path_.empty()) return out;
    std::vector<std::string> chain;
    for (std::string p = path_;; p = ParentFolder(p)) {
        chain.push_back(p);
        // A relative name is its own parent without being a root, so the second test is what ends
        // the loop for it.
        if (IsRootFolder(p) || ParentFolder(p) == p) break;
    }
    std::reverse(chain.begin(), chain.end());
    const int depth = static_cast<int>(chain.size());
    // For "/home/user" the open rows have depths 0, 1 and 2, and its subfolders all get depth 3.
    for (int i = 0; i < depth; ++i) {
        const std::string& p = chain[static_cast<std::size_t>(i)];
        out.push_back({IsRootFolder(p) ? p : files::NameOfPath(p), p, i, true});
    }
    for (const std::string& name : subfolders_)
        out.push_back({name, JoinPath(path_, name), depth, false});
    return out;
}

int DirList::currentRow() const {
    const std::vector<DirRow> r = rows();
    // Open rows come first and the folder itself is the last of them, so their count less one is
    // its index; no rows give -1.
    const auto n = std::count_if(r.begin(), r.end(), [](const DirRow& d) { return d.open; });
    return static_cast<int>(n) - 1;
}

void DirList::open(int row) {
    // A copy, so the chosen path stays valid while setPath replaces the subfolders.
    const std::vector<DirRow> r = rows();
    if (row < 0 || row >= static_cast<int>(r.size())) return;
    try {
        setPath(r[static_cast<std::size_t>(row)].path);
    } catch (const files::FileError& e) {
        if (window()) window()->ui().MsgBox(e.what(), vbOKOnly | vbExclamation, "System Message");
        // Lists the current path again, so a subfolder that has vanished drops out of the rows.
        refresh();
    }
}

void DirList::refresh() {
    if (path_.empty()) return;
    try {
        subfolders_ = listNames(path_, true);
    } catch (const files::FileError&) {
        subfolders_.clear();  // the folder went away: only its ancestors remain to choose
    }
    notify(Prop::Items);
}

void FileList::setPath(const std::string& folder) {
    const std::string p = NormalFolder(folder);
    std::vector<std::string> names = listNames(p, false);
    path_ = p;
    files_ = std::move(names);
    selected_.assign(files_.size(), false);
    listIndex_ = -1;
    anchor_ = -1;
    notify(Prop::Items);
    notify(Prop::Selection);
}

// Expects -1, which clears everything, or an index inside the list.
void FileList::selectOnly(int index) {
    selected_.assign(files_.size(), false);
    if (index >= 0) selected_[static_cast<std::size_t>(index)] = true;
}

void FileList::setListIndex(int index) {
    const int last = static_cast<int>(files_.size()) - 1;
    // An empty list has last = -1, so any index becomes -1.
    index = std::clamp(index, -1, last);
    // The same index is no change only if nothing else is selected; otherwise the extra selections
    // must still be cleared.
    const bool alone =
        index < 0 ? selectedFiles().empty() : selected(index) && selectedFiles().size() == 1;
    if (index == listIndex_ && alone) return;
    listIndex_ = index;
    anchor_ = index;
    selectOnly(index);
    notify(Prop::Selection);
}

std::string FileList::fileName() const {
    return listIndex_ < 0 ? std::string() : files_[static_cast<std::size_t>(listIndex_)];
}

bool FileList::selected(int index) const {
    return index >= 0 && index < static_cast<int>(selected_.size()) &&
           selected_[static_cast<std::size_t>(index)];
}

std::vector<std::string> FileList::selectedFiles() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (selected_[i]) names.push_back(files_[i]);
    return names;
}

void FileList::refresh() {
    if (path_.empty()) return;
    // The current, anchor and selected entries are remembered by name, because indexes shift: if a
    // new file sorts before the entry at 1, that entry moves to 2.
    const std::string current = fileName();
    const std::string anchored =
        anchor_ < 0 ? std::string() : files_[static_cast<std::size_t>(anchor_)];
    const std::vector<std::string> chosen = selectedFiles();
    try {
        files_ = listNames(path_, false);
    } catch (const files::FileError&) {
        files_.clear();
    }
    selected_.assign(files_.size(), false);
    for (const std::string& name : chosen)
        if (int i = indexOf(name); i >= 0) selected_[static_cast<std::size_t>(i)] = true;
    // A name that is gone, or was empty because there was none, gives -1.
    listIndex_ = indexOf(current);
    anchor_ = indexOf(anchored);
    notify(Prop::Items);
    notify(Prop::Selection);
}

void FileList::clickItem(int index, int shift) {
    const int last = static_cast<int>(files_.size()) - 1;
    index = std::clamp(index, -1, last);
    if (index < 0) return;
    // Without extended selection the modifiers are dropped, so each click selects a single entry.
    // Stored before Click fires, so the handler can read it.
    clickShift_ = multiSelect ? shift : 0;
    const bool ctrl = (clickShift_ & vbCtrlMask) != 0;
    const auto at = static_cast<std::size_t>(index);
    if ((clickShift_ & vbShiftMask) != 0) {
        // The anchor stays put during Shift-clicks: with anchor 2, clicking 5 selects 2 to 5, and
        // then clicking 1 selects 1 to 2. With Ctrl also held, the range is added to the
        // selection.
        const int from = anchor_ < 0 ? index : anchor_;
        if (!ctrl) selected_.assign(files_.size(), false);
        for (int i = std::min(from, index); i <= std::max(from, index); ++i)
            selected_[static_cast<std::size_t>(i)] = true;
    } else if (ctrl) {
        selected_[at] = !selected_[at];
        anchor_ = index;
    } else {
        selectOnly(index);
        anchor_ = index;
    }
    // The clicked entry becomes current even when Ctrl has just deselected it.
    listIndex_ = index;
    notify(Prop::Selection);
    fireClick();
}

void FileList::dblClickItem(int index) {
    setListIndex(index);
    // Nothing is raised when the bounded index is -1, as in an empty list.
    if (listIndex_ >= 0) fireDblClick();
}

int FileList::indexOf(const std::string& name) const {
    if (name.empty()) return -1;
    auto it = std::find(files_.begin(), files_.end(), name);
    return it == files_.end() ? -1 : static_cast<int>(it - files_.begin());
}

}  // namespace vt::forms

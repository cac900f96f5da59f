/*
 * Moves the drive, folder and file lists together and writes the folder they settle on to
 * currentDir with a trailing separator. show sets all three lists from a path, driveChanged moves
 * only the folder list, and folderChanged brings the file list and currentDir after it.
 */
#include "splitjoin/folder_lists.h"

#include "files/file_error.h"
#include "files/file_system.h"

namespace vt::splitjoin {

using namespace forms;

namespace {

std::string withSeparator(std::string dir) {
    if (dir.empty() || !files::IsPathSeparator(dir.back())) dir += files::PathSeparator();
    return dir;
}

// Listing is the test itself, since a folder can exist and still refuse to be read. show climbs to
// the parent while this fails and stops at a root, whose parent is itself.
bool canList(const std::string& folder) {
    try {
        files::ListDirectory(folder);
        return true;
    } catch (const files::FileError&) {
        return false;
    }
}

}  // namespace

void FolderLists::show(const std::string& folder) {
    std::string dir = NormalFolder(folder);
    drive.refresh();
    if (!folders.path().empty() && folders.path() == dir) {
        folders.refresh();
        files.refresh();
        return;
    }
    while (!canList(dir) && ParentFolder(dir) != dir) dir = ParentFolder(dir);
    drive.setDrive(dir);
    try {
        folders.setPath(dir);
        files.setPath(dir);
    } catch (const files::FileError&) {
        return;  // not even the root can be listed: the lists stay as they were
    }
    currentDir = withSeparator(folders.path());
}

void FolderLists::driveChanged() {
    // With the listed folder already on the chosen drive, going on would swap that folder for the
    // drive's own path.
    if (!folders.path().empty() && DriveOfPath(folders.path(), drive.items()) == drive.drive())
        return;
    try {
        files::ListDirectory(drive.drive());  // a volume without a medium fails here
        folders.setPath(drive.drive());
    } catch (const files::FileError&) {
        window.ui().MsgBox("Drive is not present", vbOKOnly | vbExclamation, "System Message");
        drive.setDrive(folders.path());
    }
}

void FolderLists::folderChanged() {
    try {
        files.setPath(folders.path());
    } catch (const files::FileError&) {
        files.refresh();
    }
    // The folder list has moved by now, so currentDir follows it even when the file list could
    // not.
    currentDir = withSeparator(folders.path());
}

}  // namespace vt::splitjoin

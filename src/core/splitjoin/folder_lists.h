#pragma once
// The drive, folder and file lists of the split and join windows, kept in step
// with CurrentDir as in the Open dialog.

#include <string>

#include "forms/file_lists.h"
#include "forms/window.h"

namespace vt::splitjoin {

struct FolderLists {
    forms::Window& window;
    forms::DriveList& drive;
    forms::DirList& folders;
    forms::FileList& files;
    /// CurrentDir of the editor state.
    std::string& currentDir;

    /// Lists folder (or its nearest ancestor that can be listed); when it is already
    /// listed the lists are only read again, so the selection stays.
    void show(const std::string& folder);
    /// The chosen drive: probes it and moves the folder list there, or reports
    /// "Drive is not present" and shows the drive of the folder still listed.
    void driveChanged();
    /// The folder list moved: the file list and CurrentDir follow it.
    void folderChanged();
};

}  // namespace vt::splitjoin

#pragma once
// Which file a name stands for, and whether it changed: the editor knows its open
// file by device and inode (the file ID on Windows), length and modification time,
// so a file replaced by another program under the same name, or grown, cut or
// rewritten meanwhile, is told apart from the one it opened.

#include <optional>
#include <string>

#include "files/os_io.h"

namespace vt::files {

using FileIdentity = os::FileId;

/// The identity of the file at path (links followed); nullopt when nothing is there
/// or it cannot be examined.
std::optional<FileIdentity> IdentityOf(const std::string& path);

/// True when both name the same file on disk.
inline bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode;
}

/// True when b is the same file as a with the same length and modification time.
inline bool Unchanged(const FileIdentity& a, const FileIdentity& b) {
    return SameFile(a, b) && a.size == b.size && a.mtimeNs == b.mtimeNs;
}

}  // namespace vt::files

#pragma once
// Which file a name stands for, and whether it changed: the editor knows its open
// file by device and inode (the file ID on Windows), length, modification time and
// status change time, so a file replaced by another program under the same name, or
// grown, cut or rewritten meanwhile (also by a writer that puts the modification time
// back), is told apart from the one it opened. The editor reads the identity again
// after each of its own writes, which move the status change time too.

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

/// True when b is the same file as a with the same length, modification time and
/// status change time.
inline bool Unchanged(const FileIdentity& a, const FileIdentity& b) {
    return SameFile(a, b) && a.size == b.size && a.mtimeNs == b.mtimeNs && a.ctimeNs == b.ctimeNs;
}

/// True when b differs from a only in its status change time: its permissions, its
/// links, or a write that kept its modification time.
inline bool OnlyStatusChanged(const FileIdentity& a, const FileIdentity& b) {
    return SameFile(a, b) && a.size == b.size && a.mtimeNs == b.mtimeNs && a.ctimeNs != b.ctimeNs;
}

/// The words of a refusal for a file whose status alone changed since it was opened.
inline constexpr const char* kStatusChanged =
    "The file's status changed since it was opened: its permissions, its links, or a write "
    "that kept its time";

}  // namespace vt::files

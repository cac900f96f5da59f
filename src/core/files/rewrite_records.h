#pragma once
// Where a rewrite in place keeps the complete new content while it copies it into the
// file: recorded in the user's cache folder under the file's device and inode, so
// that opening the file by any of its names, in any folder, finds that copy again
// (a search beside the name opened only finds what was left beside that name).

#include <optional>
#include <string>

#include "files/file_identity.h"
#include "files/temporary_names.h"

namespace vt::files {

/// A complete copy a record names, as it stands now.
struct RecordedCopy {
    std::string path;
    std::string name;  ///< the name of the file it was made for, which its name holds
    TemporaryState state = TemporaryState::Complete;
};

/// Records that the file id is being rewritten in place from the complete copy at
/// copy, made for a file called name, and forces the record to disk. False when it
/// could not be recorded (the copy is then found beside that name only).
bool RecordRewrite(const FileIdentity& id, const std::string& copy, const std::string& name);

/// Drops the record of the file id. Never throws.
void ForgetRewrite(const FileIdentity& id) noexcept;

/// The complete copy recorded for the file id, in whichever of its complete states it
/// now is; nullopt when there is none (a record whose copy is gone is dropped).
std::optional<RecordedCopy> RecordedRewrite(const FileIdentity& id);

}  // namespace vt::files

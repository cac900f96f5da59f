/*
 * Turns an empty path or a failed lookup into nullopt, without throwing.
 */
#include "files/file_identity.h"

namespace vt::files {

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    FileIdentity id;
    if (path.empty() || !os::IdentityOfPath(path, id).Ok()) return std::nullopt;
    return id;
}

}  // namespace vt::files

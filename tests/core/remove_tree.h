#pragma once
// Removing what a test made, also when the test took rights away (a read-only
// folder) and failed before it gave them back.

#include <filesystem>

namespace vt::test {

/// Gives the owner back every right on folder and on each folder below it (links are
/// not followed), so that what is in them can be removed.
inline void MakeRemovable(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code kind;
        if (e.is_directory(kind) && !e.is_symlink(kind)) MakeRemovable(e.path());
    }
}

/// Removes path with everything below it; what cannot be removed stays, silently.
inline void RemoveTree(const std::filesystem::path& path) {
    MakeRemovable(path);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace vt::test

#pragma once
// What a killed run of the editor left beside a file: its own temporary files,
// found by their exact pattern (files/temporary_names.h), and only those that are
// regular files owned by the user (or, for root, by the owner of the file they
// belong to): nothing else in a folder is ever offered or removed.

#include <cstdint>
#include <string>
#include <vector>

namespace vt::files {

struct Leftover {
    std::string path;    ///< the temporary file
    std::string target;  ///< the file it was to become, links resolved
    bool complete = false;
    std::int64_t size = 0;
};

/// The leftovers of the files at targets (links followed as a replacement follows
/// them), each folder listed once; none where a folder cannot be listed.
std::vector<Leftover> FindLeftovers(const std::vector<std::string>& targets);

/// Removes the leftover; false when it could not be removed.
bool RemoveLeftover(const Leftover& leftover);

}  // namespace vt::files

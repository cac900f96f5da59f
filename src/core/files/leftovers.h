#pragma once
// What a killed run of the editor left beside a file: its own temporary files,
// found by their exact pattern (files/temporary_names.h), and, for a file rewritten in
// place, the complete copy its record in the cache folder names (wherever the file was
// opened from). Only regular files owned by the user (or, for root, by the owner of
// the file they belong to) are the user's: nothing else in a folder is ever offered or
// removed, and another user's are only reported.

#include <cstdint>
#include <string>
#include <vector>

namespace vt::files {

struct Leftover {
    std::string path;    ///< the temporary file
    std::string target;  ///< the file it was to become, links resolved
    bool complete = false;
    std::int64_t size = 0;
    /// Complete, and its copy into the target had begun: the target may be mixed, and
    /// only this file holds the whole new content.
    bool mixed = false;
    /// Another user's: reported, never touched.
    bool foreign = false;
};

/// The leftovers of the files at targets (links followed as a replacement follows
/// them), each folder listed once, and the copies recorded for the files themselves;
/// none where a folder cannot be listed.
std::vector<Leftover> FindLeftovers(const std::vector<std::string>& targets);

/// Removes the leftover; false when it could not be removed.
bool RemoveLeftover(const Leftover& leftover);

}  // namespace vt::files

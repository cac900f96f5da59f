/*
 * Finds the temporary files that replacements left behind for given targets, and removes one on
 * request. FindLeftovers resolves the targets, groups them by folder and matches each folder's
 * hidden names against its targets. A second pass looks up the rewrite record of each target's
 * identity, which reaches copies in other folders. Both passes judge ownership through
 * OursToTouch, but the first reports a foreign file while the second drops it.
 */
#include "files/leftovers.h"

#include <map>

#include "files/file_system.h"
#include "files/os_io.h"
#include "files/rewrite_records.h"
#include "files/temporary_names.h"

namespace vt::files {

namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && IsPathSeparator(folder.back())) return folder + name;
    return folder + PathSeparator() + name;
}

// Where the replacement of path puts its new file: beside what path resolves to.
std::string Resolved(const std::string& path) {
    // This fails for a target that does not exist, so then only its folder is resolved and the
    // name put back. An empty result makes FindLeftovers skip the target.
    std::string real;
    if (os::RealPathOf(path, real).Ok()) return real;
    std::string folder;
    if (!os::RealPathOf(FolderOfPath(path), folder).Ok()) return {};
    return JoinPath(folder, NameOfPath(path));
}

// Links and non-regular files are refused before ownership counts. For root the target must still
// exist, as its owner is compared.
bool OursToTouch(const os::FileId& entry, const std::string& target) {
    if (!entry.isFile || entry.isLink) return false;
    const std::uint32_t me = os::CurrentUser();
    if (entry.owner == me) return true;
    // Root gives its new files the owner of the file they replace.
    os::FileId of;
    return me == 0 && os::IdentityOfPath(target, of).Ok() && of.owner == entry.owner;
}

}  // namespace

std::vector<Leftover> FindLeftovers(const std::vector<std::string>& targets) {
    std::map<std::string, std::vector<std::string>> byFolder;
    for (const std::string& t : targets) {
        const std::string real = Resolved(t);
        if (!real.empty()) byFolder[FolderOfPath(real)].push_back(real);
    }
    std::vector<Leftover> found;
    for (const auto& [folder, files] : byFolder) {
        std::vector<DirEntry> entries;
        if (!os::ListEntries(folder, entries).Ok()) continue;
        const std::int64_t maxName = os::MaxNameLength(folder);
        for (const DirEntry& e : entries) {
            if (e.name.empty() || e.name.front() != '.') continue;
            for (const std::string& target : files) {
                const std::optional<TemporaryState> state =
                    TemporaryStateOf(e.name, NameOfPath(target), maxName);
                if (!state) continue;
                const std::string path = JoinPath(folder, e.name);
                os::FileId id;
                if (!os::IdentityOfEntry(path, id).Ok() || !id.isFile || id.isLink) break;
                // Copying sets both complete and mixed: the rewrite of the target starts only from
                // a finished new file.
                found.push_back({path, target, *state != TemporaryState::Writing, id.size,
                                 *state == TemporaryState::Copying, !OursToTouch(id, target)});
                // The first target whose pattern fits takes the entry, so it is listed once.
                break;
            }
        }
    }
    // A file rewritten in place through another of its names has its copy elsewhere.
    for (const auto& [folder, files] : byFolder) {
        for (const std::string& target : files) {
            os::FileId of;
            if (!os::IdentityOfPath(target, of).Ok()) continue;
            const std::optional<RecordedCopy> copy = RecordedRewrite(of);
            if (!copy) continue;
            bool known = false;
            // The first pass may have found this copy already, or the target may be given twice.
            for (const Leftover& l : found) known = known || l.path == copy->path;
            os::FileId id;
            if (known || !os::IdentityOfEntry(copy->path, id).Ok() || !OursToTouch(id, target))
                continue;
            found.push_back(
                {copy->path, target, true, id.size, copy->state == TemporaryState::Copying, false});
        }
    }
    return found;
}

bool RemoveLeftover(const Leftover& leftover) {
    // Tries a second time after a failure. The foreign flag is not consulted here, so callers must
    // check it first.
    return os::RemoveFile(leftover.path).Ok() || os::RemoveFile(leftover.path).Ok();
}

}  // namespace vt::files

#pragma once
// What a split or a join will do, worked out and checked before the command is
// recorded and once more when it runs: the files it reads, creates and deletes,
// or the message that says why it must not run. Nothing here changes a file.

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_identity.h"
#include "splitjoin/part_naming.h"

namespace vt {
class App;
}

namespace vt::splitjoin {

/// A split of the open file.
struct SplitPlan {
    PartNames names;
    /// Bytes per part (the last may be shorter) and the number of parts.
    std::int64_t size = 0;
    std::int64_t count = 0;
    /// The parts of an earlier split that "del&split" deletes: the files named by
    /// the rule from the first number on, up to the first that is not there.
    std::vector<std::string> earlier;
    /// The files among the parts' names that exist now: the split replaces them.
    std::vector<std::string> existing;
};

/// How app names parts: by the trailing field when a command-line verb runs it,
/// by the windows' rule otherwise (part_naming.h). appendFallback as there.
Naming PartNamingOf(const App& app, const std::string& base, bool appendFallback = true);

/// Every name the base path's parts can have (with the checksum list's), whether or
/// not the file exists; none when the name cannot be numbered.
std::vector<std::string> PartNamesOf(const std::string& base);

/// The question that warns of the existing files a split replaces ("" when none):
/// how many, and the first few by name.
std::string ExistingPartsWarning(const SplitPlan& plan);

/// The folder the parts go to: their prefix up to its last separator ("." when none).
std::string PartsFolder(const SplitPlan& plan);

struct SplitCheck {
    SplitPlan plan;
    /// Why the split must not run; empty when it may.
    std::string refusal;
};

/// Checks a split of app's open file into parts of size bytes named by the full
/// base path base: a non-empty open file unchanged on disk, a base name the rule
/// can number, at most as many parts as the name allows, no part, new or earlier,
/// that is the open file itself, not a regular file or a symbolic link, and a folder
/// that takes new files and has room for all of the parts.
SplitCheck CheckSplit(const App& app, const std::string& base, std::int64_t size);

/// A join into one destination.
struct JoinPlan {
    /// The sources' full paths, in the order they are joined, and their lengths.
    std::vector<std::string> sources;
    std::vector<std::int64_t> lengths;
    std::int64_t total = 0;
    /// Bytes of disk the joined file takes: the data of the sources (holes stay holes).
    std::int64_t data = 0;
    std::string destination;
    /// The checksum list beside the first source, "" when there is none, and the
    /// digest it gives for each source.
    std::string checksumList;
    std::vector<std::string> digests;
    /// Who each source was when the join was checked: one that changed is not joined.
    std::vector<files::FileIdentity> identities;
};

struct JoinCheck {
    JoinPlan plan;
    std::string refusal;
};

/// Checks a join of the files of list (the quoted join list, names in folder, a
/// folder ending with the separator) into destination: a list with its quotes
/// paired, a single name followed by the parts its checksum list names (the list
/// beginning with it) or, without a list, by the parts that come after it, sources
/// that are regular files, and a destination that is a file name, none of the
/// sources, not the checksum list, not the open file, and that the replacement
/// service would take (its folder takes new files and has room for the sum of the
/// sources); when a checksum list is beside the first source, it names each source
/// once and nothing else.
JoinCheck CheckJoin(const App& app, const std::string& folder, const std::string& list,
                    const std::string& destination);

/// The parts that follow the file name in folder: name numbered by naming (without
/// ".000") and every next number while that file exists; name itself comes first.
/// A name without a number field stands alone.
std::vector<std::string> ConsecutiveParts(const std::string& folder, const std::string& name,
                                          const Naming& naming);

}  // namespace vt::splitjoin

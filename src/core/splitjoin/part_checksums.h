#pragma once
// The checksums of split and join on disk: the list a split writes once its parts
// are complete, and the match of a join's sources with the list beside its first.

#include <string>
#include <vector>

#include "splitjoin/checksum_list.h"
#include "splitjoin/plans.h"

namespace vt::splitjoin {

/// The list at path, read whole. Throws FileError when it cannot be read or is
/// larger than any list of parts could be; a text that is not a list comes back
/// with badLine set.
ChecksumList ReadChecksumList(const std::string& path);

/// Why the list at path cannot be used: the first line that is not a checksum line.
std::string BadListMessage(const std::string& path, int badLine);

/// When a list is beside the first source, matches it with the sources: every source
/// has one line, and every line one source (by file name). Sets plan.checksumList and
/// plan.digests, or returns the refusal naming the part and the list; "" when there
/// is no list or it matches.
std::string MatchJoinToList(JoinPlan& plan);

/// The refusal of a source whose bytes gave digest instead of the list's.
std::string MismatchMessage(const std::string& source, const std::string& list);

/// Writes the list of parts (full paths, in order) and their digests to path
/// through the replacement service (a link at path refused), flushed; throws
/// FileError when it cannot.
void WriteChecksumList(const std::string& path, const std::vector<std::string>& parts,
                       const std::vector<std::string>& digests);

}  // namespace vt::splitjoin

#pragma once
// The list of files a join reads: names without folder, each in double quotes,
// separated by blanks ("a.000" "a.001"). The join window builds it from the click
// order or takes it as typed; the executor reads it back. A list of one name
// means that file and the parts that follow it.

#include <string>
#include <string_view>
#include <vector>

namespace vt::splitjoin {

struct JoinList {
    /// The names between pairs of double quotes, in list order; an empty pair ("")
    /// names nothing and text outside the pairs is ignored.
    std::vector<std::string> names;
    /// A double quote without its pair: the list is not usable as typed.
    bool unpaired = false;
};

/// Reads list by the rule above; never reads past its end.
JoinList ParseJoinList(std::string_view list);

/// The list as the join window shows it: each name in double quotes followed by
/// one blank ("" for no names).
std::string JoinListText(const std::vector<std::string>& names);

/// What the join stores from the typed text: blanks trimmed from both ends, and a
/// double quote put in front and at the end where there is none, so that a single
/// name typed bare becomes a list of one.
std::string StoredJoinList(std::string_view text);

}  // namespace vt::splitjoin

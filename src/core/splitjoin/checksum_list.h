#pragma once
// The list of the parts' SHA-256 checksums that a split writes beside them, in the
// format "sha256sum -c" reads: per part a line of 64 lower-case hexadecimal digits,
// two spaces and the part's file name. A name holding a backslash, a line feed or a
// carriage return is written with those escaped ("\\", "\n", "\r") and the line
// starts with a backslash, as sha256sum itself writes it.

#include <string>
#include <string_view>
#include <vector>

namespace vt::splitjoin {

/// The list that belongs to the parts whose first part is firstPart: its path with
/// ".sha256" appended.
std::string ChecksumListPath(const std::string& firstPart);

/// One line of the list (ending with a line feed) for a file name and its digest.
std::string ChecksumLine(std::string_view digest, std::string_view name);

struct ChecksumEntry {
    std::string name;
    /// 64 lower-case hexadecimal digits.
    std::string digest;
};

struct ChecksumList {
    std::vector<ChecksumEntry> entries;
    /// The first line that is not a checksum line (1-based); 0 when every line is one.
    int badLine = 0;
};

/// Reads a list as sha256sum -c does: upper-case digits and the binary marker "*"
/// are taken, a carriage return before a line feed is dropped, escaped names are
/// unescaped, empty lines passed over. A text without a checksum line is not a list
/// (badLine 1 then).
ChecksumList ParseChecksumList(std::string_view text);

}  // namespace vt::splitjoin

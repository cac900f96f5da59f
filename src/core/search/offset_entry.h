#pragma once
// What the Go to Offset box reads: an offset of the file in the forms a user of a
// hex editor types, strictly; a text that is none of them is refused with the reason.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::search {

/// The start a Go to Offset text asks for, or why it cannot be read.
struct OffsetEntry {
    bool ok = false;
    /// The start asked for, not bounded to the file (below 0 when a "-" goes past the
    /// file's start); values past INT64_MAX saturate there, as the position boxes do.
    std::int64_t start = 0;
    /// When not ok: the message that names the text and says what is read.
    std::string message;
};

/// Reads text (spaces at both ends ignored): decimal digits, with dots between
/// groups of three as the decimal boxes show them ("4.294.967.297"); hexadecimal
/// after "0x" or before a trailing "h" ("0x100000001", "100000001h"); any of these
/// after "+" or "-" as a distance from showStart; or a per cent of fileLength up to
/// 100, with a decimal point ("12.5%"), which gives the byte at that fraction
/// rounded down (also after a sign). No exponents, no other characters.
OffsetEntry ReadOffsetEntry(std::string_view text, std::int64_t showStart, std::int64_t fileLength);

}  // namespace vt::search

#pragma once
// Bytes as hex text for the system clipboard, and back: upper-case pairs separated
// by spaces, 16 a line, so that other programs (and people) can read them.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::transfer {

/// The largest Chunk put on the clipboard as hex text (three characters a byte).
inline constexpr std::int64_t kHexTextLimit = 16 * 1024 * 1024;

/// "00 1F A0 …": the bytes as upper-case hex pairs, one space between pairs, a line
/// break ("\n") after every 16th pair but the last; "" for no bytes.
std::string HexTextOf(std::string_view bytes);

struct HexTextParse {
    /// The bytes, when the whole text was hex pairs.
    std::string bytes;
    /// Empty when the text was read; else the first characters that are not hex
    /// pairs (up to 16 characters, from the first bad group).
    std::string bad;
};

/// Reads hex pairs (either case) separated by any spaces, no-break spaces, tabs and
/// line breaks, or not separated at all ("4142"); text without any pairs (empty, or
/// separators only) gives no bytes and nothing bad. A group of
/// an odd number of digits, or of other characters, is bad and quoted.
HexTextParse BytesOfHexText(std::string_view utf8);

}  // namespace vt::transfer

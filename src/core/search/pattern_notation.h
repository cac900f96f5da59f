#pragma once
// The three notations of a search pattern: text (one character per byte, UTF-8 in
// the box, Windows-1252 codes as bytes), hexadecimal bytes and decimal bytes, and
// the conversions that keep the three boxes describing the same bytes. In the two
// number boxes a token "??" is a wildcard, any one byte; the text box shows it as "?".

#include <string>
#include <string_view>

#include "search/byte_search.h"

namespace vt::search {

/// "41 42 " for the bytes 65, 66: two upper-case digits and a space per byte ("?? "
/// for a wildcard).
std::string HexNotation(const Pattern& pattern);

/// " 65  66 " for the bytes 65, 66: a space, the value and a space per byte (" ?? "
/// for a wildcard).
std::string DecNotation(const Pattern& pattern);

/// The pattern as the text box shows it: its bytes, "?" for a wildcard.
std::string TextNotation(const Pattern& pattern);

/// The bytes a hexadecimal box describes: its text after TrimJunk, cut into tokens
/// that run up to and including the next space; each hexadecimal token gives one
/// byte (values above FF give FF), "??" a wildcard, other tokens (a lone space,
/// "4G", "4?") are skipped.
Pattern BytesOfHexBox(std::string_view boxText);

/// As BytesOfHexBox for a decimal box (values above 255 give 255).
Pattern BytesOfDecBox(std::string_view boxText);

/// The first token of a hexadecimal box that holds a "?" but is not the wildcard
/// "??" ("4?", "?", "???"); "" when there is none.
std::string BadWildcardToken(std::string_view boxText);

/// The pattern a search takes from the decimal box: the text without leading and
/// trailing spaces, cut at runs of spaces; "??" is a wildcard, any other token read
/// as a number (no number reads 0), rounded half to even and bounded to 0..255, is
/// one byte. An empty or all-space box gives no pattern.
Pattern SearchPattern(std::string_view dtext);

}  // namespace vt::search

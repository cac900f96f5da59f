#pragma once
// The three notations of a search pattern: text (one character per byte, UTF-8 in
// the box, Windows-1252 codes as bytes), hexadecimal bytes and decimal bytes, and
// the conversions that keep the three boxes describing the same bytes.

#include <string>
#include <string_view>

namespace vt::search {

/// "41 42 " for the bytes 65, 66: two upper-case digits and a space per byte.
std::string HexNotation(std::string_view bytes);

/// " 65  66 " for the bytes 65, 66: a space, the value and a space per byte.
std::string DecNotation(std::string_view bytes);

/// The bytes a hexadecimal box describes: its text after TrimJunk, cut into tokens
/// that run up to and including the next space; each hexadecimal token gives one
/// byte (values above FF give FF), other tokens (a lone space, "4G") are skipped.
std::string BytesOfHexBox(std::string_view boxText);

/// As BytesOfHexBox for a decimal box (values above 255 give 255).
std::string BytesOfDecBox(std::string_view boxText);

/// The pattern a search takes from the decimal box: the text without leading and
/// trailing spaces, cut at runs of spaces; each token read as a number (no number
/// reads 0), rounded half to even and bounded to 0..255, is one byte. An empty or
/// all-space box gives no pattern.
std::string SearchPattern(std::string_view dtext);

}  // namespace vt::search

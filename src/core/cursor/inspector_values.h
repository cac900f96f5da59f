#pragma once
// The Data Inspector's values: the bytes at one offset read as every type the
// inspector lists, and back, a text typed into a row as the bytes it stands for.
// Pure functions; the bytes are one char per byte, in file order.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vt::cursor {

/// The rows of the inspector, in the order it lists them.
enum class InspectorRow : std::size_t {
    Binary,
    Octal,
    Signed8,
    Unsigned8,
    Signed16,
    Unsigned16,
    Signed32,
    Unsigned32,
    Signed64,
    Unsigned64,
    Float32,
    Float64,
    Utf8,
    Utf16,
    UnixTime32,
    UnixTime64,
    DosDateTime,
};
inline constexpr std::size_t kInspectorRows = 17;
/// The most bytes any row reads.
inline constexpr std::size_t kInspectorBytes = 8;

/// The name of each row as the table shows it, in the rows' order.
const std::array<std::string_view, kInspectorRows>& InspectorRowNames();

/// The text of every row for bytes, the bytes the file holds from the offset read
/// (up to kInspectorBytes; fewer at its end). A row that needs more bytes than
/// given is "". Numbers are plain decimal; floats the shortest text that reads back
/// exactly, or "nan", "inf", "-inf"; a character is itself and its U+ code, or
/// "invalid"; times ISO 8601.
std::array<std::string, kInspectorRows> DecodeRows(std::string_view bytes, bool bigEndian);

/// A typed value as bytes, or why it cannot be: error names the type's range.
struct Encoded {
    std::string bytes;
    std::string error;
};

/// The bytes text stands for as row's type in the byte order given (every text
/// DecodeRows gives reads back; blanks around it are ignored). A text that is no
/// value of the type, or one out of its range, gives an error naming the range.
Encoded EncodeRow(InspectorRow row, std::string_view text, bool bigEndian);

}  // namespace vt::cursor

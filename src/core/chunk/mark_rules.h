#pragma once
// The rules that set Mark Start and Mark End: the entries of the six Chunk boxes
// and the mark items of the grid's popup menu. Pure functions of the marks, the
// value and the file length; every result keeps the marks ordered and inside the
// file (0 <= start < end <= length - 1 from two bytes on, both 0 below that).

#include <cstdint>
#include <optional>
#include <string_view>

namespace vt::chunk {

/// The Chunk: the bytes from start to end, both included.
struct Marks {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool operator==(const Marks&) const = default;
};

/// A start entry of v: start bounded to [0, length - 2], end pushed past it if needed.
Marks StartEntry(Marks m, std::int64_t v, std::int64_t length);
/// An end entry of v: end bounded to [1, length - 1], start pulled before it if needed.
Marks EndEntry(Marks m, std::int64_t v, std::int64_t length);
/// A size entry of v: end = start + v - 1, at least start + 1, at most length - 1.
Marks SizeEntry(Marks m, std::int64_t v, std::int64_t length);
/// Mark Start on byte b: start = b, but before end and before the last byte.
Marks MarkStartAt(Marks m, std::int64_t b, std::int64_t length);
/// Mark End on byte b: end = b, but after start, at least 1 and inside the file.
Marks MarkEndAt(Marks m, std::int64_t b, std::int64_t length);
/// Default Mark: the whole file.
Marks DefaultMarks(std::int64_t length);

/// The file offset of the byte under grid cell (row, col) of a Show Window at
/// showStart; number and character columns of one byte give the same offset.
std::int64_t ByteUnderCell(std::int64_t showStart, int row, int col);

/// Reads a Chunk box: hexadecimal boxes with HexVal, decimal ones as a decimal
/// box reads (every "." removed first). Empty when the value is not a whole,
/// non-negative number up to INT64_MAX: such an entry is ignored.
std::optional<std::int64_t> ReadMarkBox(std::string_view text, bool hex);

}  // namespace vt::chunk

#pragma once
// The selection's rules, apart from the window: which byte a point of the grid
// shows, the range from an anchor to a byte, the cells of the overlay, and where the
// Show Window, the marks and the selection stand after a change of the file's length.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/grid.h"
#include "state/view_place.h"

namespace vt::cursor {

/// A run of bytes: length bytes from start (length 0: none).
struct Range {
    std::int64_t start = 0, length = 0;
    bool operator==(const Range&) const = default;
};

/// The cell of grid under the point (x, y), given in the coordinates the grid's
/// geometry is in (its container's twips); none outside the grid's cells.
struct Cell {
    int row = 0, col = 0;
};
std::optional<Cell> CellAt(const forms::Grid& grid, double x, double y);

/// The byte a data cell of the main grid shows in a window from windowStart of a
/// file of length bytes; none for the offset column and cells past the end.
std::optional<std::int64_t> ByteOfCell(Cell cell, std::int64_t windowStart, std::int64_t length);

/// From anchor to to, both included, in either order.
Range Span(std::int64_t anchor, std::int64_t to);

/// range cut to a file of length bytes (none when nothing of it is left).
Range Bounded(Range range, std::int64_t length);

/// The overlay of range over a grid of rows x cols (rows of 16 bytes, numbers in
/// columns 1 to 16 and characters in 17 to 32) showing a window from windowStart of
/// a file of length bytes: one flag per cell, row by row; empty when none shows.
std::vector<char> OverlayCells(Range range, std::int64_t windowStart, std::int64_t length, int rows,
                               int cols);

/// The Show Window and the marks after the file became newLength bytes long: the
/// window start bounded by the new length, the marks kept while both still lie
/// inside the file in order, otherwise the whole file (as a reopening makes them);
/// the selection is selection.
ViewPlace PlaceAfterChange(const ViewPlace& before, std::int64_t newLength, Range selection);

/// A count typed as decimal digits or "0x" and hex digits (spaces around allowed),
/// at least 1 and at most most; none otherwise.
std::optional<std::int64_t> ReadCount(std::string_view text, std::int64_t most);

}  // namespace vt::cursor

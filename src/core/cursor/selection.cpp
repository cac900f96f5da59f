/*
 * Maps between grid cells and file bytes, and keeps ranges within the file. A point becomes a cell
 * with CellAt, a cell a byte with ByteOfCell, and two bytes a range with Span; OverlayCells goes
 * back from a range to the cells to mark. PlaceAfterChange and OverlayCells both cut ranges with
 * Bounded. The functions hold no state and take the file length as an argument.
 */
#include "cursor/selection.h"

#include <algorithm>
#include <string_view>

namespace vt::cursor {

namespace {

constexpr int kRowBytes = 16;

}  // namespace

std::optional<Cell> CellAt(const forms::Grid& grid, double x, double y) {
    const double dx = x - grid.left(), dy = y - grid.top();
    // The test of the row height also guards the division below.
    if (dx < 0 || dy < 0 || grid.rowHeight() <= 0) return std::nullopt;
    const auto row = static_cast<int>(dy / grid.rowHeight());
    if (row >= grid.rows() || dy >= grid.height()) return std::nullopt;
    double edge = 0;
    for (int c = 0; c < grid.cols(); ++c) {
        edge += grid.colWidth(c);
        // The first column whose right edge lies past the point is the hit, so a column of zero
        // width is never chosen. A column may reach beyond the grid, and the part outside does not
        // count.
        if (dx < edge) return dx < grid.width() ? std::optional<Cell>(Cell{row, c}) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::int64_t> ByteOfCell(Cell cell, std::int64_t windowStart, std::int64_t length) {
    // Column 0 holds no byte. Columns 1 to 16 and 17 to 32 show the same 16 bytes twice, so
    // columns 4 and 20 both give byte 3 of the row.
    if (cell.col < 1 || cell.col > 2 * kRowBytes || cell.row < 0) return std::nullopt;
    const std::int64_t b =
        windowStart + std::int64_t{kRowBytes} * cell.row + (cell.col - 1) % kRowBytes;
    if (b < 0 || b >= length) return std::nullopt;
    return b;
}

Range Span(std::int64_t anchor, std::int64_t to) {
    // Both ends belong to the range and may come in either order: 10 and 7 give start 7, length 4.
    return {std::min(anchor, to), (anchor > to ? anchor - to : to - anchor) + 1};
}

Range Bounded(Range range, std::int64_t length) {
    if (range.length <= 0 || range.start < 0 || range.start >= length) return {};
    // Compares with the room left rather than adding start and length, which could overflow.
    return {range.start, std::min(range.length, length - range.start)};
}

std::vector<char> OverlayCells(Range range, std::int64_t windowStart, std::int64_t length, int rows,
                               int cols) {
    range = Bounded(range, length);
    if (range.length == 0 || cols < 2 * kRowBytes + 1) return {};
    const std::int64_t shown = std::int64_t{kRowBytes} * rows;
    const std::int64_t from = std::max(range.start, windowStart);
    // The end is exclusive. Only the part of the range inside the window is walked, so a huge
    // selection costs no more than a screenful.
    const std::int64_t to = std::min(range.start + range.length, windowStart + shown);
    if (from >= to) return {};
    std::vector<char> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0);
    for (std::int64_t b = from; b < to; ++b) {
        const auto rel = static_cast<int>(b - windowStart);
        // Byte 18 of the window is row 1, column 3, and its second cell is column 19. The cells
        // are stored row by row.
        const int r = rel / kRowBytes, c = rel % kRowBytes + 1;
        cells[static_cast<std::size_t>(r * cols + c)] = 1;
        cells[static_cast<std::size_t>(r * cols + c + kRowBytes)] = 1;
    }
    return cells;
}

ViewPlace PlaceAfterChange(const ViewPlace& before, std::int64_t newLength, Range selection) {
    ViewPlace after = before;
    const std::int64_t last = std::max<std::int64_t>(0, newLength - 1);
    // Leaves 512 bytes from the start of the view where the file has them: a length of 1000 caps
    // it at 488, and a shorter file than 512 starts at 0.
    after.showStart =
        std::clamp<std::int64_t>(before.showStart, 0, std::max<std::int64_t>(0, newLength - 512));
    // markEnd is the last marked byte, not one past it. Marks that no longer fit are reset to the
    // whole file, not trimmed.
    const bool fit =
        before.markStart >= 0 && before.markStart < before.markEnd && before.markEnd <= last;
    if (!fit) {
        after.markStart = 0;
        after.markEnd = last;
    }
    const Range sel = Bounded(selection, newLength);
    after.selStart = sel.start;
    after.selLength = sel.length;
    return after;
}

std::optional<std::int64_t> ReadCount(std::string_view text, std::int64_t most) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    int base = 10;
    // Needs at least one character after the prefix; "0x" alone is read as decimal and fails at
    // the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::int64_t v = 0;
    for (char ch : text) {
        int d;
        if (ch >= '0' && ch <= '9')
            d = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else
            return std::nullopt;
        // Tested before multiplying, so v cannot overflow. With most 255, "0x100" reaches v = 16
        // and is refused at the last digit, as 16 > 255 / 16.
        if (v > (most - d) / base) return std::nullopt;
        v = v * base + d;
    }
    // Still needed for the upper limit: when most is smaller than a digit the division above
    // rounds up to 0, so "9" with most 5 gets through the loop.
    if (v < 1 || v > most) return std::nullopt;
    return v;
}

}  // namespace vt::cursor

#pragma once
// The cell rules of edit mode: which keys a number cell takes, what a cell's
// text is worth as a byte, and where the edit cursor goes next. Pure functions;
// grid columns 1 to 16 are the number cells, 17 to 32 the character cells.

#include <string_view>

namespace vt::edit {

/// A grid cell: row 0 to 31, column 0 to 32.
struct Cell {
    int row = 0;
    int col = 1;
    bool operator==(const Cell&) const = default;
};

/// The byte column (0 to 15) of grid column col; columns below 1 count as column 1.
int ByteColumn(int col);

/// True when the character code k is a digit of the display base: 0 to 9, and in
/// hexadecimal also A to F in either case.
bool IsCellDigit(int k, bool hex);

/// The byte a number cell's text stands for in the display base (HexVal, or a
/// leading decimal number), bounded to 0 to 255.
int CellByte(std::string_view text, bool hex);

/// The cell after col in the same half of the grid: the next column, from the
/// half's last column to its first one of the next row, from row 31 to row 0.
Cell NextCell(Cell at);

/// The cursor kept inside the file: a byte position after last (the window
/// position of the file's last shown byte, 0 to 511) is pulled back to last.
/// Takes and gives the row and the byte column (0 to 15).
Cell KeepInFile(Cell atByte, int last);

}  // namespace vt::edit

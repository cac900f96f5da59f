/*
 * Pure arithmetic on grid cells and key codes, with which edit mode moves its cursor and turns
 * typed digits into bytes.
 */
#include "edit/edit_cells.h"

#include <algorithm>
#include <string>

#include "convert/convert.h"

namespace vt::edit {

int ByteColumn(int col) {
    // Both halves share byte columns: 1 and 17 give 0, 16 and 32 give 15.
    return (std::max(col, 1) - 1) % 16;
}

bool IsCellDigit(int k, bool hex) {
    if (k < '0' || k > 'z') return false;
    const char t = static_cast<char>(k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k);
    return convert::IsDigits(std::string(1, t), hex);
}

int CellByte(std::string_view text, bool hex) {
    const double v =
        hex ? static_cast<double>(convert::HexVal(text)) : convert::LeadingNumber(text);
    if (!(v > 0)) return 0;  // also NaN
    return v >= 255 ? 255 : static_cast<int>(v);
}

Cell NextCell(Cell at) {
    const int first = at.col <= 16 ? 1 : 17;
    const int inHalf = at.col - first;  // 0 to 15
    // From row 31, column 32 this wraps to row 0, column 17.
    return {(at.row + (inHalf == 15 ? 1 : 0)) % 32, first + (inHalf + 1) % 16};
}

Cell KeepInFile(Cell atByte, int last) {
    if (16 * atByte.row + atByte.col <= last) return atByte;
    // With last 20, anything later becomes row 1, byte column 4.
    return {last / 16, last % 16};
}

}  // namespace vt::edit

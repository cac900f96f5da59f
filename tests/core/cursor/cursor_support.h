#pragma once
// The fixture of the selection and byte-edit tests: the Transfer fixture with
// presses on the grid's cells and the window's background, in the window's twips.

#include <utility>

#include "core/transfer/transfer_support.h"
#include "forms/keys.h"

namespace vt::test {

struct CursorFixture : Transfer {
    /// The middle of grid cell (r, c) in the window's client twips.
    std::pair<double, double> pointOf(int r, int c) {
        const forms::Grid& g = f().tabe;
        double x = g.left();
        for (int i = 0; i < c; ++i) x += g.colWidth(i);
        return {x + g.colWidth(c) / 2, g.top() + g.rowHeight() * (r + 0.5)};
    }
    void pressAt(double x, double y, int shift = 0) {
        f().fireMouseDown(forms::vbLeftButton, shift, x, y);
        f().fireMouseUp(forms::vbLeftButton, shift, x, y);
    }
    /// A left click on the cell of the byte at offset, in the number or character half.
    void click(std::int64_t offset, int shift = 0, bool characters = false) {
        const std::int64_t rel = offset - st().LastDrawnStart;
        const auto [x, y] =
            pointOf(static_cast<int>(rel / 16), static_cast<int>(rel % 16) + (characters ? 17 : 1));
        pressAt(x, y, shift);
    }
    std::pair<std::int64_t, std::int64_t> selection() { return {st().SelStart, st().SelLength}; }
    void select(std::int64_t start, std::int64_t length) { f().SelectBytes(start, length); }
};

}  // namespace vt::test

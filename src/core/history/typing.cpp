/*
 * Finds what a key did by comparing the grid with a picture taken earlier, and stores the
 * differences as one step. GridPicture::Of must therefore run before the key is handled and Record
 * after it.
 */
#include "history/typing.h"

namespace vt::history {

GridPicture GridPicture::Of(const forms::Grid& grid) {
    GridPicture p;
    p.cols = grid.cols();
    p.texts.reserve(static_cast<std::size_t>(grid.rows() * grid.cols()));
    p.backs.reserve(static_cast<std::size_t>(grid.rows() * grid.cols()));
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            p.texts.push_back(grid.textMatrix(r, c));
            p.backs.push_back(grid.cellBack(r, c));
        }
    return p;
}

void Typing::Record(const GridPicture& picture, const forms::Grid& grid, const CursorState& before,
                    const CursorState& after) {
    Step step{{}, before, after};
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            // The picture lies row by row: with 17 columns, cell (2, 3) is at 2 * 17 + 3 = 37.
            // Cells past its end are skipped.
            const auto i = static_cast<std::size_t>(r * picture.cols + c);
            if (i >= picture.texts.size()) continue;
            const std::string& text = grid.textMatrix(r, c);
            const forms::Colour back = grid.cellBack(r, c);
            if (text != picture.texts[i] || back != picture.backs[i])
                step.cells.push_back({r, c, picture.texts[i], text, picture.backs[i], back});
        }
    // A difference in rowP, colP, rowN or colN alone does not make a step.
    const bool moved = before.row != after.row || before.col != after.col ||
                       before.kCount != after.kCount || before.changed != after.changed;
    if (step.cells.empty() && !moved) return;
    // Comes after the early return, so a key without effect leaves the undone steps ready for
    // redo.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    done_ = steps_.size();
}

void Typing::Clear() {
    steps_.clear();
    done_ = 0;
}

}  // namespace vt::history

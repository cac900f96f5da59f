#pragma once
// Undo of edit mode's typing, one key at a time: each key typed into the grid is
// kept as the cells it changed (text and colour, before and after) and the cursor
// state around it, so that undo and redo put the grid back exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "forms/grid.h"

namespace vt::history {

/// Where the edit cursor stands and what it has typed into its cell so far.
struct CursorState {
    int row = 0, col = 1, rowP = 0, colP = 1, rowN = 0, colN = 1, kCount = 0;
    bool changed = false;
};

/// A grid's data cells as text and colour, to find what a key changed.
struct GridPicture {
    std::vector<std::string> texts;
    std::vector<forms::Colour> backs;
    int cols = 0;
    static GridPicture Of(const forms::Grid& grid);
};

class Typing {
  public:
    struct Cell {
        int row, col;
        std::string textBefore, textAfter;
        forms::Colour backBefore, backAfter;
    };
    struct Step {
        std::vector<Cell> cells;
        CursorState before, after;
    };

    /// Records a key: the grid was as in picture with the cursor in before, and is
    /// now as grid shows with the cursor in after. A key that changed nothing is not
    /// kept. Drops the steps undone before.
    void Record(const GridPicture& picture, const forms::Grid& grid, const CursorState& before,
                const CursorState& after);
    void Clear();
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    /// Moves one step back (forward) and returns it; only when canUndo (canRedo).
    const Step& Undo() { return steps_[--done_]; }
    const Step& Redo() { return steps_[done_++]; }

  private:
    std::vector<Step> steps_;
    std::size_t done_ = 0;
};

}  // namespace vt::history

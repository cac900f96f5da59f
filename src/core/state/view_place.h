#pragma once
// Where the Show Window, the Chunk and the selection stand: what a change or its
// undo puts back.

#include <cstdint>

namespace vt {

struct ViewPlace {
    std::int64_t showStart = 0, markStart = 0, markEnd = 0;
    std::int64_t selStart = 0, selLength = 0;
};

}  // namespace vt

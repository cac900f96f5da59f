#pragma once
// Where the Show Window and the Chunk stand: what a change or its undo puts back.

#include <cstdint>

namespace vt {

struct ViewPlace {
    std::int64_t showStart = 0, markStart = 0, markEnd = 0;
};

}  // namespace vt

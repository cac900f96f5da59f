#pragma once
// Where a typed position puts the Show Window: the bounding rules of the four
// position boxes and of the scroll loop, as pure functions.

#include <cstdint>

namespace vt::navigation {

/// The largest ShowStart that still shows a full window: 0 for 512 bytes or fewer.
std::int64_t HighestShowStart(std::int64_t fileLength);

/// ShowStart for a typed start v (any value, fractions and infinities included):
/// v bounded to 0..HighestShowStart, rounded half to even.
std::int64_t StartForStartEntry(double v, std::int64_t fileLength);

/// ShowStart for a typed end v: the window that ends at v, bounded the same way.
std::int64_t StartForEndEntry(double v, std::int64_t fileLength);

/// ShowStart that puts Mark End on the last row when there is room (not bounded above).
std::int64_t StartForMarkEnd(std::int64_t markEnd);

/// The offset of the last byte the Show Window shows (0 for an empty file).
std::int64_t ShowEnd(std::int64_t showStart, std::int64_t fileLength);

/// The largest step that may still double: the doubled step stays inside 32 bits.
inline constexpr std::int64_t kDoublingLimit = 66666512;

/// Doubles a scroll step (keeping its sign) unless its size has reached the limit;
/// returns false, leaving the step alone, when it may not double.
bool DoubleStep(std::int64_t& step);

}  // namespace vt::navigation

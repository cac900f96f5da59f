#pragma once
// Where a typed position puts the Show Window: the bounding rules of the four
// position boxes and of the scroll loop, as pure functions.

#include <cstdint>

namespace vt::navigation {

/// The largest ShowStart that still shows a full window: 0 for 512 bytes or fewer.
std::int64_t HighestShowStart(std::int64_t fileLength);

/// ShowStart for a typed start v (already whole; any value, negative included):
/// v bounded to 0..HighestShowStart.
std::int64_t StartForStartEntry(std::int64_t v, std::int64_t fileLength);

/// ShowStart for a typed end v: the window that ends at v, bounded the same way.
std::int64_t StartForEndEntry(std::int64_t v, std::int64_t fileLength);

/// ShowStart that puts Mark End on the last row when there is room (not bounded above).
std::int64_t StartForMarkEnd(std::int64_t markEnd);

/// The offset of the last byte the Show Window shows (0 for an empty file).
std::int64_t ShowEnd(std::int64_t showStart, std::int64_t fileLength);

/// The scroll thumb for a file: its height, its travel (the largest top) and the
/// travel per file byte, all in the track's units.
struct Thumb {
    double height = 0, travel = 0, perByte = 1;
};

/// The thumb on a track of trackHeight for fileLength bytes: a window's share of the
/// track, at least 200 units and at most the whole track.
Thumb ThumbFor(std::int64_t fileLength, double trackHeight);

/// The thumb's top for a window starting at start: start × perByte, never past the
/// travel; the last full window puts it at the bottom. Monotonic in start for every
/// 64-bit length.
double ThumbTopFor(std::int64_t start, std::int64_t fileLength, double perByte, double travel);

/// The start a thumb at top shows: top / perByte rounded half to even, inside
/// 0..HighestShowStart; the bottom of the travel always shows the last full window.
std::int64_t StartForThumbTop(double top, std::int64_t fileLength, double perByte, double travel);

/// The largest step that may still double: the doubled step stays inside 32 bits.
inline constexpr std::int64_t kDoublingLimit = 66666512;

/// Doubles a scroll step (keeping its sign) unless its size has reached the limit;
/// returns false, leaving the step alone, when it may not double.
bool DoubleStep(std::int64_t& step);

}  // namespace vt::navigation

#include "navigation/position.h"

#include <algorithm>

#include "convert/convert.h"
#include "state/editor_state.h"

namespace vt::navigation {

std::int64_t HighestShowStart(std::int64_t fileLength) {
    return std::max<std::int64_t>(0, fileLength - kShowBytes);
}

std::int64_t StartForStartEntry(std::int64_t v, std::int64_t fileLength) {
    return std::clamp<std::int64_t>(v, 0, HighestShowStart(fileLength));
}

std::int64_t StartForEndEntry(std::int64_t v, std::int64_t fileLength) {
    // Below 511 the window would start before the file anyway; no underflow.
    return StartForStartEntry(v < kShowBytes - 1 ? 0 : v - (kShowBytes - 1), fileLength);
}

std::int64_t StartForMarkEnd(std::int64_t markEnd) {
    return std::max<std::int64_t>(0, markEnd - (kShowBytes - 1));
}

std::int64_t ShowEnd(std::int64_t showStart, std::int64_t fileLength) {
    return std::max<std::int64_t>(0, std::min(showStart + kShowBytes - 1, fileLength - 1));
}

Thumb ThumbFor(std::int64_t fileLength, double trackHeight) {
    const double length = static_cast<double>(std::max<std::int64_t>(1, fileLength));
    Thumb t;
    t.height = std::max(200.0, std::min(trackHeight, trackHeight * kShowBytes / length));
    t.travel = trackHeight - t.height;
    t.perByte = std::max(0.1, t.travel) / std::max(0.1, length - kShowBytes);
    return t;
}

double ThumbTopFor(std::int64_t start, std::int64_t fileLength, double perByte, double travel) {
    const std::int64_t highest = HighestShowStart(fileLength);
    if (start >= highest) return highest > 0 ? travel : 0;
    // A product rounded near the end can pass the travel; the bound keeps the order.
    return std::clamp(static_cast<double>(std::max<std::int64_t>(0, start)) * perByte, 0.0,
                      std::max(0.0, travel));
}

std::int64_t StartForThumbTop(double top, std::int64_t fileLength, double perByte, double travel) {
    const std::int64_t highest = HighestShowStart(fileLength);
    if (top >= travel) return highest;
    if (!(top > 0)) return 0;
    // The quotient can round past the last window in a file of more than 2^53 bytes.
    return std::min(convert::RoundHalfEven(top / perByte), highest);
}

bool DoubleStep(std::int64_t& step) {
    if (step >= kDoublingLimit || step <= -kDoublingLimit) return false;
    step *= 2;
    return true;
}

}  // namespace vt::navigation

#include "navigation/position.h"

#include <algorithm>
#include <cmath>

#include "convert/convert.h"
#include "state/editor_state.h"

namespace vt::navigation {

std::int64_t HighestShowStart(std::int64_t fileLength) {
    return std::max<std::int64_t>(0, fileLength - kShowBytes);
}

std::int64_t StartForStartEntry(double v, std::int64_t fileLength) {
    if (std::isnan(v)) return 0;
    const auto highest = static_cast<double>(HighestShowStart(fileLength));
    return convert::RoundHalfEven(std::clamp(v, 0.0, highest));
}

std::int64_t StartForEndEntry(double v, std::int64_t fileLength) {
    return StartForStartEntry(v - (kShowBytes - 1), fileLength);
}

std::int64_t StartForMarkEnd(std::int64_t markEnd) {
    return std::max<std::int64_t>(0, markEnd - (kShowBytes - 1));
}

std::int64_t ShowEnd(std::int64_t showStart, std::int64_t fileLength) {
    return std::max<std::int64_t>(0, std::min(showStart + kShowBytes - 1, fileLength - 1));
}

bool DoubleStep(std::int64_t& step) {
    if (step >= kDoublingLimit || step <= -kDoublingLimit) return false;
    step *= 2;
    return true;
}

}  // namespace vt::navigation

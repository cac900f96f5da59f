#include "splitjoin/plan.h"

#include <cmath>

#include "convert/convert.h"

namespace vt::splitjoin {

using convert::RoundHalfEven;

namespace {

inline constexpr forms::Colour kPartGreen = 0x00FF00;
inline constexpr forms::Colour kPartBlue = 0xFF0000;

std::int64_t sign(std::int64_t v) {
    return (v > 0) - (v < 0);
}

}  // namespace

std::int64_t RoundedQuotient(std::int64_t length, std::int64_t n) {
    // The rest against half of n, without doubling it (no overflow near 2^63).
    const std::int64_t q = length / n, rest = length % n, other = n - rest;
    if (rest > other) return q + 1;
    if (rest < other) return q;
    return q + (q & 1);
}

Plan PlanOf(std::int64_t length, std::int64_t partSize) {
    Plan plan;
    plan.fullParts = length / partSize;
    plan.lastSize = length - plan.fullParts * partSize;
    plan.parts = plan.fullParts + (plan.lastSize > 0 ? 1 : 0);
    return plan;
}

std::int64_t VerifiedLength(std::int64_t partSize, std::int64_t parts, std::int64_t lastSize) {
    return partSize * (parts - sign(lastSize)) + lastSize;
}

std::int64_t PartSizeForParts(std::int64_t length, std::int64_t parts) {
    // 1. The requested count: its rounded quotient, or one byte more when bytes are
    //    left over and the count is below the quotient.
    // 2. Otherwise the count grows until the rounded quotient covers the file. The
    //    counts that share one rounded quotient s form a run, and within it s covers
    //    the file from ceil(length / s) on; so the search goes run by run, not count
    //    by count (a count near the length would take millions of steps).
    std::int64_t n = parts;
    std::int64_t s = RoundedQuotient(length, n);
    if (s * n >= length) return s;
    if (n < s) return s + 1;
    for (;;) {
        const std::int64_t covers = (length + s - 1) / s;
        // The last count of the run of s (the rounded quotient never rises with n).
        std::int64_t lo = n, hi = length;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo + 1) / 2;
            if (RoundedQuotient(length, mid) == s)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (covers <= lo) return s;
        n = lo + 1;
        s = RoundedQuotient(length, n);
        if (s * n >= length) return s;
    }
}

std::int64_t DownClickPartSize(std::int64_t length, std::int64_t value) {
    return length / value + sign(length);
}

std::int64_t UpClickPartSize(std::int64_t length, std::int64_t value, std::int64_t current) {
    // One byte lower than the rounded quotient when that is the current size: exact,
    // as rounding the quotient less one would be.
    std::int64_t size = RoundedQuotient(length, value);
    if (size == current) size -= 1;
    // At as many parts as bytes the one-byte step would reach a size of nothing.
    if (size < 1) return length > 0 ? 1 : 0;
    return size;
}

std::int64_t SliderPageStep(std::int64_t conv, std::int64_t slymax) {
    std::int64_t step = 0;
    const double twentieth = static_cast<double>(conv) * static_cast<double>(slymax) / 20;
    for (int i = 0; i <= 62; ++i) {
        const double power = std::ldexp(1.0, i);
        if (twentieth > power) step = RoundHalfEven(power / static_cast<double>(conv));
    }
    return step;
}

std::vector<forms::DrawnBox> GraphBoxes(const GraphArea& area, std::int64_t length,
                                        std::int64_t partSize) {
    const std::int64_t n = length / partSize;
    const double w = static_cast<double>(partSize) * area.width / static_cast<double>(length);
    const double top = area.top, bottom = area.top + area.height;
    std::vector<forms::DrawnBox> boxes;
    if (n <= kMaxGraphBoxes) {
        boxes.reserve(static_cast<std::size_t>(n) + 1);
        for (std::int64_t i = 0; i < n; ++i) {
            const double left = area.left + static_cast<double>(i) * w;
            boxes.push_back({left, top, area.left + static_cast<double>(i + 1) * w + 1, bottom,
                             i % 2 == 0 ? kPartGreen : kPartBlue});
        }
        boxes.push_back({area.left + static_cast<double>(n) * w, top, area.left + area.width,
                         bottom, n % 2 == 0 ? kPartGreen : kPartBlue});
    } else {
        boxes.push_back({area.left, top, area.left + area.width, bottom, kPartGreen});
    }
    return boxes;
}

std::string HexMirror(const convert::ExactNumber& value) {
    const bool belowZero =
        value.negative && (value.whole > 0 || value.fraction != convert::ExactNumber::Fraction::None);
    return belowZero || value.saturated ? std::string() : convert::Hex8(value.Rounded());
}

}  // namespace vt::splitjoin

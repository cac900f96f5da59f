#pragma once
// The split planner's arithmetic, apart from its window: the plan for a part
// size, the part size for a number of parts, the up-down and slider rules, and
// the boxes of the graph. Sizes and lengths are whole bytes, any 64-bit length.

#include <cstdint>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "forms/shape.h"

namespace vt::splitjoin {

struct Plan {
    /// Parts of the full part size.
    std::int64_t fullParts = 0;
    /// Bytes of the last, shorter part; 0 when the division has no remainder.
    std::int64_t lastSize = 0;
    /// All the parts, the shorter last one included.
    std::int64_t parts = 0;
};

/// The plan for length bytes cut into parts of partSize; expects 1 <= partSize <= length.
Plan PlanOf(std::int64_t length, std::int64_t partSize);

/// The file length the plan adds up to: partSize x (parts - sign(lastSize)) + lastSize.
std::int64_t VerifiedLength(std::int64_t partSize, std::int64_t parts, std::int64_t lastSize);

/// The part size that cuts length bytes into about parts parts: the quotient rounded
/// half to even, one byte more when that leaves bytes over and parts is below it, or
/// else the quotient of the next larger number of parts. Expects 1 <= parts <= length.
std::int64_t PartSizeForParts(std::int64_t length, std::int64_t parts);

/// The up-down's down click for value parts: one byte more than the whole quotient
/// (for a non-empty file), so that no more than value parts come out. Expects value >= 1.
std::int64_t DownClickPartSize(std::int64_t length, std::int64_t value);

/// The up-down's up click for value parts: the quotient rounded half to even, one
/// byte lower when that is the current size, so that every click changes the size;
/// never below 1 byte for a non-empty file (0 for an empty one). Expects value >= 1.
std::int64_t UpClickPartSize(std::int64_t length, std::int64_t value, std::int64_t current);

/// a / b rounded half to even, exactly; expects a >= 0 and b >= 1.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b);

/// The slider's page step: the largest power of two (at most 2^62) below a
/// twentieth of conv x slymax, in slider steps of conv bytes; 0 for 20 bytes or less.
std::int64_t SliderPageStep(std::int64_t conv, std::int64_t slymax);

/// The most part boxes the graph draws; more full parts show one green bar.
inline constexpr std::int64_t kMaxGraphBoxes = 1000;

/// Where the graph's boxes go, in twips of the window.
struct GraphArea {
    double left = 0, top = 0, width = 0, height = 0;
};

/// The boxes of the plan of partSize over length bytes: one per full part, green
/// first and then blue and green in turn (none with more than kMaxGraphBoxes full
/// parts), then a closing box up to the right edge in the colour that follows,
/// which is empty when the division has no remainder. Expects 1 <= partSize <= length.
std::vector<forms::DrawnBox> GraphBoxes(const GraphArea& area, std::int64_t length,
                                        std::int64_t partSize);

/// The hexadecimal mirror of a decimal part size: Hex8 of the value rounded to
/// whole bytes, or "" for a negative value or one past 2^63 - 1 (no such size exists).
std::string HexMirror(const convert::ExactNumber& value);

}  // namespace vt::splitjoin

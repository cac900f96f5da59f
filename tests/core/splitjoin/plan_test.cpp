/*
 * Checks the arithmetic behind the split planner: part sizes and counts, the up, down and slider
 * steps, the boxes of the graph and the hex mirror. Each function takes values and returns values,
 * so the tests share no state. PartSizeForParts is compared with a slow search written out here,
 * and the others with tables of worked numbers.
 */
#include "splitjoin/plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "convert/convert.h"

namespace vt::splitjoin {
namespace {

/// The part size for a number of parts, one count after the other.
std::int64_t countByCount(std::int64_t length, std::int64_t n) {
    // Tries counts upwards until a rounded size covers the file. For 10 bytes in 3 parts: 3 x 3 =
    // 9 is short, 4 parts round 2.5 to 2 and give 8, and 5 parts of 2 give 10, so the answer is 2.
    for (;; ++n) {
        const std::int64_t size = convert::RoundHalfEven(static_cast<double>(length) / n);
        if (size * n >= length) return size;
        // Rounding down loses at most half a byte per part, less than n bytes in all, so one more
        // byte per part covers the file. For 1000 in 3, 333 falls one byte short and 334 is
        // returned.
        if (n < size) return size + 1;
    }
}

TEST(PartSizeForParts, AgreesWithTheCountByCountSearch) {
    for (std::int64_t length = 1; length <= 400; ++length)
        for (std::int64_t parts = 1; parts <= length; ++parts)
            ASSERT_EQ(PartSizeForParts(length, parts), countByCount(length, parts))
                << length << " bytes in " << parts;
    // A fixed seed makes a failing pair come up again on the next run.
    std::mt19937_64 rng(11);
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t length = std::uniform_int_distribution<std::int64_t>(1, 20'000'000)(rng);
        // Counts near the square root are where the search runs longest.
        const auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(length)));
        // Odd rounds draw a count up to the root and even rounds one from the root upwards. The
        // min keeps the count from passing the length of a small file.
        const std::int64_t parts = i % 2 ? std::uniform_int_distribution<std::int64_t>(1, root)(rng)
                                         : std::uniform_int_distribution<std::int64_t>(
                                               root, std::min(length, 4 * root))(rng);
        ASSERT_EQ(PartSizeForParts(length, parts), countByCount(length, parts))
            << length << " bytes in " << parts;
    }
}

TEST(PartSizeForParts, CountsNearTheLengthOfTheLargestFile) {
    // Past two thirds of the length every count rounds to 1 byte; the answer is 1.
    const std::int64_t length = 2147483647;
    // Expected values are written out here because the slow search would step through more than
    // 600 million counts before reaching the length.
    EXPECT_EQ(PartSizeForParts(length, 1'500'000'000), 1);
    EXPECT_EQ(PartSizeForParts(length, length), 1);
    EXPECT_EQ(PartSizeForParts(length, 1), length);
    EXPECT_EQ(PartSizeForParts(1000, 3), 334);
    EXPECT_EQ(PartSizeForParts(10, 3), 2);
}

TEST(PlanOf, FullPartsRemainderAndVerifiedLength) {
    const struct {
        std::int64_t length, size, full, last, parts;
    } cases[] = {
        {10, 3, 3, 1, 4},
        {1000, 1000, 1, 0, 1},
        {5000, 1, 5000, 0, 5000},
        {1000, 334, 2, 332, 3},
    };
    for (const auto& c : cases) {
        const Plan p = PlanOf(c.length, c.size);
        EXPECT_EQ(p.fullParts, c.full) << c.length << "/" << c.size;
        EXPECT_EQ(p.lastSize, c.last) << c.length << "/" << c.size;
        EXPECT_EQ(p.parts, c.parts) << c.length << "/" << c.size;
        // Puts the length together again from the plan: three parts of 3 and a last one of 1 give
        // 10. A lastSize of 0 means the last part is a full one, so 1000 in one part must still
        // give 1000.
        EXPECT_EQ(VerifiedLength(c.size, p.parts, p.lastSize), c.length);
    }
}

TEST(UpDownRules, DownNeverExceedsTheCountAndUpAlwaysMoves) {
    // The whole quotient plus one: 333 + 1 = 334. For 4 parts, 251 still gives four, three full
    // ones and a last one of 247.
    EXPECT_EQ(DownClickPartSize(1000, 3), 334);
    EXPECT_EQ(DownClickPartSize(1000, 4), 251);  // one more byte even without a remainder
    EXPECT_EQ(DownClickPartSize(0, 1), 0);
    EXPECT_EQ(UpClickPartSize(1000, 4, 334), 250);
    EXPECT_EQ(UpClickPartSize(10, 6, 2), 1);   // 10/6 rounds to the current 2: one byte less
    EXPECT_EQ(UpClickPartSize(10, 10, 1), 1);  // never a size of nothing
    EXPECT_EQ(UpClickPartSize(0, 1, 0), 0);
}

// The step stays at or under length / 20 but a length of exactly 20 still gives 0. 1000 / 20 = 50
// gives 32, and 40 / 20 = 2 gives 1 while 41 gives 2, so the limit itself is excluded.
TEST(SliderPageStep, LargestPowerOfTwoBelowATwentiethOfTheLength) {
    const struct {
        std::int64_t length, step;
    } cases[] = {
        {0, 0},  {20, 0},    {21, 1},         {40, 1},
        {41, 2}, {1000, 32}, {500000, 16384}, {2147483647, 67108864},
    };
    for (const auto& c : cases) EXPECT_EQ(SliderPageStep(1, c.length), c.step) << c.length;
}

TEST(GraphBoxes, PartsAlternateAndTheClosingBoxReachesTheRightEdge) {
    const GraphArea area{100, 200, 3000, 500};
    const auto boxes = GraphBoxes(area, 10, 3);  // w = 900
    ASSERT_EQ(boxes.size(), 4u);
    const forms::Colour green = 0x00FF00, blue = 0xFF0000;
    // Each part's right edge lies one unit past the left edge of the next box, 1001 against 1000.
    // The closing box ends at the area's own edge, 100 + 3000 = 3100.
    EXPECT_EQ(boxes[0], (forms::DrawnBox{100, 200, 1001, 700, green}));
    EXPECT_EQ(boxes[1], (forms::DrawnBox{1000, 200, 1901, 700, blue}));
    EXPECT_EQ(boxes[2], (forms::DrawnBox{1900, 200, 2801, 700, green}));
    EXPECT_EQ(boxes[3], (forms::DrawnBox{2800, 200, 3100, 700, blue}));

    // Without a remainder the closing box is empty.
    const auto whole = GraphBoxes(area, 1000, 1000);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0], (forms::DrawnBox{100, 200, 3101, 700, green}));
    EXPECT_EQ(whole[1].left, whole[1].right);
    EXPECT_EQ(whole[1].colour, blue);
}

TEST(GraphBoxes, AThousandPartsAreDrawnAndMoreAreOneGreenBar) {
    const GraphArea area{0, 0, 8000, 600};
    const auto thousand = GraphBoxes(area, 1000, 1);
    // A thousand parts and the empty closing box. Colours go by index, so part 999 is blue and the
    // closing box green.
    ASSERT_EQ(thousand.size(), 1001u);
    EXPECT_EQ(thousand[999].colour, 0xFF0000u);
    EXPECT_EQ(thousand[1000].left, thousand[1000].right);
    EXPECT_EQ(thousand[1000].colour, 0x00FF00u);
    // The single bar ends exactly at the area's width, without the extra unit that a part's box
    // has.
    const auto many = GraphBoxes(area, 5000, 1);
    EXPECT_EQ(many, (std::vector<forms::DrawnBox>{{0, 0, 8000, 600, 0x00FF00}}));
}

// The value is rounded to a whole number, so 10.6 becomes 11, or B, and padded to eight digits;
// larger values get more. Below zero, even -0.4, or past the largest 64-bit integer the mirror is
// empty. LeadingExact matters for the last rows: as doubles, the numbers ending in 807 and 808
// would be the same.
TEST(HexMirror, WholeBytesOfAnySizeAndNothingBelowZero) {
    const struct {
        const char* typed;
        const char* mirror;
    } cases[] = {
        {"1000", "000003E8"},         {"10.6", "0000000B"},   {"0", "00000000"},
        {"2147483647", "7FFFFFFF"},   {"2147483647.5", "80000000"},
        {"5368709120", "140000000"},  {"9223372036854775807", "7FFFFFFFFFFFFFFF"},
        {"-1", ""},                   {"-0.4", ""},           {"1E400", ""},
        {"9223372036854775808", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexMirror(convert::LeadingExact(c.typed)), c.mirror) << c.typed;
}

TEST(PlanArithmetic, ExactPastTwoToThe53) {
    // A double would round these; the quotients are exact.
    constexpr std::int64_t kBig = (std::int64_t{1} << 62) + 3;
    EXPECT_EQ(RoundedQuotient(kBig, 2), (std::int64_t{1} << 61) + 2);  // 1.5 rounds to even
    // Adding half the divisor before dividing would overflow with these operands.
    EXPECT_EQ(RoundedQuotient(INT64_MAX, INT64_MAX - 1), 1);
    // One part of the full length is already the current size, so the step takes one byte off.
    EXPECT_EQ(UpClickPartSize(kBig, 1, kBig), kBig - 1);
    EXPECT_EQ(SliderPageStep(1, std::int64_t{1} << 50), std::int64_t{1} << 45);
}

}  // namespace
}  // namespace vt::splitjoin

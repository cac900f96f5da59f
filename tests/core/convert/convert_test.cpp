/*
 * Pins the exact results of the conversions between text and numbers: clamping, hex and decimal
 * parsing, digit grouping, size captions, rounding and offset widths. Most tests walk a table of
 * inputs and expected outputs in one loop and name the input when a row fails, so a new case is
 * one new row. The rules recur across tables: junk trimming decides rows of the hex and digit
 * tests, and rounding a half to the even neighbour decides rows of the size, rounding and
 * exact-number tests. The tests share only constants, so their order does not matter.
 */
#include "convert/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vt::convert;

namespace {

// Both ends of the 64-bit range serve as saturation results: a value that does not fit is expected
// to stop at the limit instead of wrapping round.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of a text-to-text table, used by the trimming and the quote tests.
struct TextCase {
    const char* in;
    const char* out;
};

}  // namespace

TEST(Convert, MaxOfAndMinOfClampPositions) {
    EXPECT_EQ(MaxOf(std::int64_t{0}, std::int64_t{-512}), 0);
    EXPECT_EQ(MinOf(std::int64_t{700}, std::int64_t{488}), 488);
    // The nesting matters: the inner minimum caps the position at 488, then the outer maximum
    // lifts a negative result to 0. With a length of 100 the cap would be 100 - 512 = -412, and
    // the outer 0 would win.
    EXPECT_EQ(MaxOf(std::int64_t{0}, MinOf(std::int64_t{9000}, std::int64_t{1000 - 512})), 488);
    EXPECT_EQ(MaxOf(0.0, -3.5), 0.0);
    EXPECT_EQ(MinOf(2.5, 7.0), 2.5);
}

// The width in the name is a minimum, not a cut: 10 is padded to "0A", while 300 needs three
// digits and stays "12C" in the two-digit form.
TEST(Convert, HexFormatsPadAndKeepLongerValues) {
    const struct {
        std::int64_t v;
        const char* hex2;
        const char* hex8;
    } cases[] = {
        {0, "00", "00000000"},
        {10, "0A", "0000000A"},
        {255, "FF", "000000FF"},
        {256, "100", "00000100"},
        {300, "12C", "0000012C"},
        {4096, "1000", "00001000"},
        {2147483647, "7FFFFFFF", "7FFFFFFF"},
        {0x123456789, "123456789", "123456789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex2(c.v), c.hex2) << c.v;
        EXPECT_EQ(Hex8(c.v), c.hex8) << c.v;
    }
}

// Results are signed 64-bit, so "8000" and "FFFFFFFF" stay positive and do not wrap as 16-bit or
// 32-bit values would. Reading stops at the first character that is not a hex digit: "12G4" gives
// 0x12 = 18. "8000000000000000" is 2 to the 63rd, one more than kMax, and saturates.
TEST(Convert, HexValReadsLeadingDigitsAfterTrimmingJunk) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},
        {"  ", 0},
        {"1f", 31},
        {"7FFF", 32767},
        {"8000", 32768},
        {"FFFF", 65535},
        {"10000", 65536},
        {"FFFFFFFF", 4294967295},
        {"00008000", 32768},
        {"12G4", 18},
        {"#12#", 18},
        {" 1 2", 1},
        {"xyz", 0},
        {"7FFFFFFFFFFFFFFF", kMax},
        {"123456789ABCDEF0", 0x123456789ABCDEF0},
        {"0000000000000000000A", 10},  // leading zeros do not count towards the limit
        {"8000000000000000", kMax},
        {"FFFFFFFFFFFFFFFFFFFF", kMax},
    };
    for (const auto& c : cases) EXPECT_EQ(HexVal(c.text), c.value) << c.text;
}

TEST(Convert, HexValReadsBackWhatHex8Wrote) {
    for (std::int64_t v : {0LL, 1LL, 255LL, 4096LL, 0x12345678LL, 0x7FFFFFFFLL, 0xFFFFFFFFLL}) {
        EXPECT_EQ(HexVal(Hex8(v)), v) << v;
    }
}

// Empty input is false, but two spaces are true: trimming removes both and leaves no character
// that could fail. A single space is never trimmed, so it fails as a non-digit. With the hex flag
// off "0A" is refused, and a digit from another script is refused as well.
TEST(Convert, IsDigitsTrimsJunkAndTreatsEmptyAsFalse) {
    const struct {
        const char* text;
        bool hex;
        bool expected;
    } cases[] = {
        {"", false, false},    {"0A", false, false}, {"0a", true, true},     {" 12 ", false, true},
        {"1 2", false, false}, {" ", false, false},  {"  ", false, true},    {"#42%", false, true},
        {"FFx", true, false},  {"٣", false, false},  {"12.5", false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDigits(c.text, c.hex), c.expected) << c.text;
}

// Junk is judged by the character's code in the 8-bit page, not by its UTF-8 bytes, which is why
// two neighbouring signs such as 165 and 166 can differ. Junk between other characters stays, as
// in "1 2".
TEST(Convert, TrimJunkRemovesOneCharacterPerEndAndPass) {
    const TextCase cases[] = {
        {"", ""},         {" ", " "},      // a single character is never trimmed
        {"  ", ""},       {"&1&", "&1&"},  // "&" is code 38, the first that is not junk
        {"#12#", "12"},   {" 1 2 ", "1 2"}, {"!!!abc", "abc"}, {"abc%%", "abc"},
        {"\t\r\nx", "x"}, {"#a", "a"},      {"a#", "a"},       {"¥x¥", "¥x¥"},  // 165 is not junk
        {"¦x§", "x"},                                                           // 166 and 167 are
        {"ÿ12ÿ", "12"},   {"€5", "€5"},  // the euro is code 128
        {"中1 ", "中1"},                 // outside the page: an ordinary character
    };
    for (const auto& c : cases) EXPECT_EQ(TrimJunk(c.in), c.out) << c.in;
}

// Groups are counted from the right over the whole text, sign included. "-123" has four
// characters, so a dot lands before the last three and gives "-.123"; "-1234" gives "-1.234".
TEST(Convert, DottedNumberGroupsByThree) {
    const struct {
        std::int64_t v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1.000"},
        {123456, "123.456"},
        {1234567, "1.234.567"},
        {2147483647, "2.147.483.647"},
        {-1234, "-1.234"},
        {-123, "-.123"},
    };
    for (const auto& c : cases) EXPECT_EQ(DottedNumber(c.v), c.text) << c.v;
}

// A unit is taken only when the size is greater than 1024 of the one below, so exactly 1048576
// still reads "1024 KB" and one byte more reads "1 MB". Two decimals at most are kept and trailing
// zeros dropped: 1127 / 1024 = 1.1006 gives "1.1". TB is the largest unit reached, even for kMax.
TEST(Convert, SizeTextPicksTheUnitStrictlyAndRoundsHalfEven) {
    const struct {
        std::int64_t size;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},          {1024, "1024 Bytes"},
        {1025, "1 KB"},          {1536, "1.5 KB"},
        {1127, "1.1 KB"},        {1152, "1.12 KB"},  // 1.125: the even neighbour is below
        {1408, "1.38 KB"},                           // 1.375: the even neighbour is above
        {1048575, "1024 KB"},    {1048576, "1024 KB"},
        {1048577, "1 MB"},       {1073741824, "1024 MB"},
        {1073741825, "1 GB"},    {2147483647, "2 GB"},
        {5LL << 30, "5 GB"},     {1LL << 40, "1024 GB"},
        {(1LL << 40) + 1, "1 TB"}, {(4LL << 40) + (1LL << 39), "4.5 TB"},
        {kMax, "8388608 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeText(c.size), c.text) << c.size;
    // The decimal separator is a parameter; the table above relies on its default, a point.
    EXPECT_EQ(SizeText(1536, ','), "1,5 KB");
}

// Texts of two characters come back unchanged, even when both are quotes. From three on, one quote
// goes from each end that has one, so three quotes leave the middle one.
TEST(Convert, StripQuotesRemovesAtMostOneAtEachEnd) {
    const TextCase cases[] = {
        {"\"a\"", "a"}, {"\"\"", "\"\""}, {"\"abc", "abc"},       {"abc\"", "abc"},
        {"\"a", "\"a"}, {"\"\"\"", "\""}, {"\"\"x\"\"", "\"x\""}, {"«»", "«»"},
    };
    for (const auto& c : cases) EXPECT_EQ(StripQuotes(c.in), c.out) << c.in;
    EXPECT_EQ(StripQuotes("'a'", 39), "a");
    EXPECT_EQ(StripQuotes("«ab«", 171), "ab");  // the code is the page's, not UTF-8's
}

// Dots are treated as grouping and removed first, so "1.5" reads as 15. Spaces, tabs and line
// feeds inside the number are skipped, but a carriage return ends it. An exponent without digits
// is ignored: "1e+" is 1.
TEST(Convert, DecimalValDropsDotsThenReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},      {"abc", 0},    {"", 0},    {"-5", -5}, {"+3", 3},
        {"5E-1", 0.5},      {"2e3", 2000}, {"1e", 1},  {"1e+", 1}, {"1.048.576", 1048576},
        {" 1 2\t3\n", 123}, {"1\r2", 1},   {"--5", 0}, {"-", 0},   {"- 7", -7},
        {"1.5", 15},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalVal(c.text), c.value) << c.text;
}

// Here the first point is the decimal one and a second point ends the number. The exponent applies
// to the complete value: "0.0001e400" is 1e396, beyond the range of a double, hence infinity.
TEST(Convert, LeadingNumberKeepsTheDecimalPoint) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3.7", 3.7},         {".5", 0.5},    {"5.", 5},       {"1.2.3", 1.2},    {".", 0},
        {"-0.25x", -0.25},    {"1.5e2", 150}, {"1e400", kInf}, {"-1e400", -kInf}, {"1e-400", 0},
        {"0.0001e400", kInf},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

// 4503599627370497 is 2 to the 52nd plus 1, where doubles are one apart. Adding 0.5 and rounding
// down would yield ...498, so this row guards against that shortcut. NaN and out-of-range values
// need their own branch, because converting them to an integer is undefined in C++.
TEST(Convert, RoundHalfEvenGoesToTheEvenNeighbourAndSaturates) {
    const struct {
        double v;
        std::int64_t rounded;
    } cases[] = {
        {0.5, 0},       {1.5, 2},      {2.5, 2},
        {-0.5, 0},      {-1.5, -2},    {2.4999, 2},
        {2.5000001, 3}, {7.0, 7},      {4503599627370497.0, 4503599627370497},
        {kNaN, 0},      {1e300, kMax}, {-1e300, kMin},
        {kInf, kMax},   {-kInf, kMin},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.rounded) << c.v;
}

// The accepted range ends at fifteen digits: 999999999999999 passes and 1e15 does not. Negative
// zero passes because it equals zero.
TEST(Convert, IsWholeNonNegativeAcceptsWhatTheBoxesWriteAsDigits) {
    const struct {
        double v;
        bool accepted;
    } cases[] = {
        {0, true},     {-0.0, true},   {5, true},   {999999999999999.0, true},
        {1e15, false}, {0.5, false},   {-1, false}, {kNaN, false},
        {kInf, false}, {1e-20, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWholeNonNegative(c.v), c.accepted) << c.v;
}

// The width follows the last offset, length - 1, not the length. 0x100000001 bytes end at offset
// 0x100000000, which takes nine digits. Length 0 has no last offset and still gets the minimum of
// eight.
TEST(Convert, OffsetDigitsAreEightUntilTheLastOffsetNeedsMore) {
    const struct {
        std::int64_t length;
        int digits;
    } cases[] = {
        {0, 8},           {1, 8},          {0x100000000, 8},  // last offset FFFFFFFF
        {0x100000001, 9}, {5LL << 30, 9},  {4LL << 40, 11},
        {16LL << 40, 11}, {kMax, 16},
    };
    for (const auto& c : cases) EXPECT_EQ(OffsetDigits(c.length), c.digits) << c.length;
    EXPECT_EQ(HexOffset(0, 9), "000000000");
    EXPECT_EQ(HexOffset(0x140000000, 8), "140000000");  // a longer value keeps its digits
    EXPECT_EQ(HexOffset(0x7FFFFFFF, 8), Hex8(0x7FFFFFFF));
}

TEST(Convert, DecimalExactReadsEveryWholeNumberUpTo2To63) {
    using F = ExactNumber::Fraction;
    const struct {
        const char* text;
        bool negative;
        std::int64_t whole;
        F fraction;
        std::int64_t rounded;
    } cases[] = {
        {"9.223.372.036.854.775.807", false, kMax, F::None, kMax},
        {"9223372036854775806", false, kMax - 1, F::None, kMax - 1},  // a double rounds it
        {"9223372036854775808", false, kMax, F::None, kMax},          // saturates
        {"1E30", false, kMax, F::None, kMax},
        {"4.294.967.297", false, 4294967297, F::None, 4294967297},
        {" 1 2\t3x", false, 123, F::None, 123},
        {"", false, 0, F::None, 0},
        {"abc", false, 0, F::None, 0},
        {"-700", true, 700, F::None, -700},
        {"-0", true, 0, F::None, 0},
        {"25E-1", false, 2, F::Half, 2},
        {"35E-1", false, 3, F::Half, 4},
        {"251E-2", false, 2, F::AboveHalf, 3},
        {"5E-2", false, 0, F::BelowHalf, 0},
        {"5E2x", false, 500, F::None, 500},
        {"0005e+1", false, 50, F::None, 50},
        {"1E-400", false, 0, F::BelowHalf, 0},
        {"0E99999999", false, 0, F::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ExactNumber n = DecimalExact(c.text);
        EXPECT_EQ(n.negative, c.negative);
        EXPECT_EQ(n.whole, c.whole);
        EXPECT_EQ(n.fraction, c.fraction);
        EXPECT_EQ(n.Rounded(), c.rounded);
        // A minus sign alone does not disqualify a value: "-0" has the sign set and still counts
        // as whole and not negative.
        EXPECT_EQ(n.IsWholeNonNegative(), c.fraction == F::None && (!c.negative || c.whole == 0));
    }
    // A plain decimal point is read by LeadingExact (the boxes remove every ".").
    EXPECT_EQ(LeadingExact("2.5").fraction, F::Half);
    EXPECT_EQ(LeadingExact("0.05e2").whole, 5);
}

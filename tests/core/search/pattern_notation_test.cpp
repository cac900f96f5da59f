/*
 * Checks the conversions between the bytes of a search pattern and their hex and decimal text, in
 * both directions. The notation functions write bytes out as numbers and the box functions read
 * such text back, dropping tokens that are no number. SearchPattern turns such a token into 0
 * instead, so the two kinds of reader are held to different rules.
 */
#include "search/pattern_notation.h"

#include <gtest/gtest.h>

namespace vt::search {
namespace {

using namespace std::string_literals;

TEST(PatternNotation, BytesWrittenInHexAndDecimal) {
    EXPECT_EQ(HexNotation("AB"), "41 42 ");
    EXPECT_EQ(DecNotation("AB"), " 65  66 ");
    // The s suffix keeps the zero byte: a plain literal would end there and give an empty string.
    EXPECT_EQ(HexNotation("\x00\xff"s), "00 FF ");
    EXPECT_EQ(DecNotation("\x00\xff"s), " 0  255 ");
    EXPECT_EQ(HexNotation(""), "");
    EXPECT_EQ(DecNotation(""), "");
}

TEST(PatternNotation, BoxesReadTokenByToken) {
    struct Case {
        std::string text, fromHex, fromDec;
    };
    // Both readers get the same text: 41 42 is AB in hex, but the bytes 29h and 2Ah in decimal.
    const Case cases[] = {
        {"41 42", "AB", "\x29\x2a"s},
        {"41  zz 42", "AB", "\x29\x2a"s},   // a lone space and zz are skipped
        {"65 300", "\x65\xff"s, "A\xff"s},  // above the byte range: 255
        {"1FF", "\xff"s, ""},               // 1FF is no decimal
        {"4G 10", "\x10"s, "\x0a"s},        // 4G is no number at all
        {" 0 ", "\x00"s, "\x00"s},
        {"99999999999999999999", "\xff"s, "\xff"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BytesOfHexBox(c.text), c.fromHex);
        EXPECT_EQ(BytesOfDecBox(c.text), c.fromDec);
    }
}

TEST(PatternNotation, SearchPatternBoundsEveryToken) {
    struct Case {
        std::string dtext, pattern;
    };
    // Runs of spaces make no tokens, so a box of blanks gives an empty pattern, not zeros.
    const Case cases[] = {
        {" 65  66 ", "AB"},
        {"", ""},
        {"    ", ""},
        {"32 65", " A"},
        {"300", "\xff"s},
        {"-5", "\x00"s},                   // negative: 0
        {"2.5 3.5 2.6", "\x02\x04\x03"s},  // fractions rounded, halves to even
        {"254.6", "\xff"s},
        {"-0.4", "\x00"s},
        {"abc 7", "\x00\x07"s},  // no number reads 0
        {"1e3 1e-3", "\xff\x00"s},
        {"9e999", "\xff"s},
        {"-9e999", "\x00"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dtext);
        EXPECT_EQ(SearchPattern(c.dtext), c.pattern);
    }
}

}  // namespace
}  // namespace vt::search

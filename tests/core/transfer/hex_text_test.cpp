/*
 * Checks the conversion between bytes and hexadecimal text in both directions: the exact layout
 * HexTextOf writes, a round trip through BytesOfHexText, and a table of hand-written input. A
 * parse yields either the bytes or, in bad, the first group it could not read; on a failure the
 * bytes read before that group are dropped.
 */
#include "transfer/hex_text.h"

#include <gtest/gtest.h>

#include "core/test_support.h"

namespace vt::transfer {
namespace {

TEST(HexText, PairsAreUpperCaseSixteenALine) {
    EXPECT_EQ(HexTextOf(""), "");
    EXPECT_EQ(HexTextOf("\xab"), "AB");
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += static_cast<char>(i * 15);
    // Multiples of 15 run from 0 to 16 * 15 = 240, so the seventeenth pair is F0 and opens the
    // second line.
    EXPECT_EQ(HexTextOf(seventeen),
              "00 0F 1E 2D 3C 4B 5A 69 78 87 96 A5 B4 C3 D2 E1\nF0");
    // Sixteen pairs of three characters, less the space after the last: the first break is at
    // index 47.
    EXPECT_EQ(HexTextOf(std::string(32, '\xff')).find('\n'), 16u * 3 - 1);
    EXPECT_EQ(HexTextOf(std::string(32, '\xff')).back(), 'F');  // no trailing break
}

TEST(HexText, EveryByteValueComesBack) {
    const std::string bytes = vt::test::patternBytes(4096);
    const HexTextParse back = BytesOfHexText(HexTextOf(bytes));
    EXPECT_EQ(back.bad, "");
    EXPECT_EQ(back.bytes, bytes);
}

TEST(HexText, ReadsPairsWithAnySeparationAndQuotesTheFirstBadGroup) {
    const struct {
        const char* text;
        const char* bytes;
        const char* bad;
    } cases[] = {
        {"", "", ""},
        {" \r\n\t ", "", ""},
        {"41 42\r\n43\t44\n", "ABCD", ""},
        {"4142 4344", "ABCD", ""},
        {"41\xC2\xA0" "42\t43\xC2\xA0\xC2\xA0" "44", "ABCD", ""},  // no-break spaces and tabs
        {"\xC2\xA0\t\xC2\xA0", "", ""},
        {"41\xC2\xA1", "", "41\xC2\xA1"},  // another character is no space
        {"6a 6B", "jk", ""},
        {"41 4G 42", "", "4G"},
        {"41 ABC", "", "ABC"},
        {"0x41", "", "0x41"},
        {"41,42 43", "", "41,42"},
        {"41 A", "", "A"},
        {"41 zzzzzzzzzzzzzzzzzzzzzzzz", "", "zzzzzzzzzzzzzzzz"},
        {"41 hello world and more", "", "hello"},
        // A quote never cuts a character in two (é is two bytes).
        {"ééééééééééééééééé", "", "éééééééééééééééé"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const HexTextParse parsed = BytesOfHexText(c.text);
        EXPECT_EQ(parsed.bytes, c.bytes);
        EXPECT_EQ(parsed.bad, c.bad);
    }
}

}  // namespace
}  // namespace vt::transfer

/*
 * Tests the conversion between UTF-8 and the single-byte Windows page 1252, in both directions,
 * and the folding of lower case to upper case on that page. Text that the page cannot hold turns
 * into question marks, or into -1 when characters are read one at a time.
 */
#include "convert/ansi.h"

#include <gtest/gtest.h>

#include <set>

using namespace vt::convert;

namespace {

// Includes the zero byte, which a std::string carries like any other. The counter is an int
// because an unsigned char could never reach 256.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

}  // namespace

TEST(Ansi, EveryByteRoundTripsThroughDistinctCharacters) {
    const std::string bytes = AllBytes();
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(bytes)), bytes);

    // A set drops duplicates, so 256 entries mean that no two bytes share a character.
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b) seen.insert(AnsiCharToUtf8(static_cast<unsigned char>(b)));
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Ansi, DecodesThePageNotLatin1) {
    // 0x81 and 0x9D have no printable character on the page and become the control characters of
    // the same number, which keeps the round trip complete.
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x41, "A"}, {0x80, "€"}, {0x81, "\xC2\x81"}, {0x8A, "Š"}, {0x9D, "\xC2\x9D"},
        {0x9F, "Ÿ"}, {0x96, "–"}, {0xA0, "\xC2\xA0"}, {0xA5, "¥"}, {0xFF, "ÿ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiCharToUtf8(c.byte), c.utf8) << int(c.byte);
    }
}

TEST(Ansi, CharactersOutsideThePageAndMalformedTextBecomeQuestionMarks) {
    // A well-formed character costs one question mark however long it is, while malformed input
    // costs one for each byte.
    const struct {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"a€b",
         "a\x80"
         "b"},
        {"中", "?"},
        {"\xC2\x80", "?"},        // U+0080 is not on the page (0x80 is the euro)
        {"\xC3", "?"},            // cut short
        {"\xC0\xAF", "??"},       // overlong "/"
        {"\xED\xA0\x80", "???"},  // surrogate
        {"😀x", "?x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
}

TEST(Ansi, CodeOfCharacterAdvancesPastIt) {
    // The characters take 1, 3, 3 and 1 bytes, which gives the positions 1, 4, 7 and 8.
    const std::string text = "a€中\xFF";
    std::size_t pos = 0;
    EXPECT_EQ(AnsiCodeOfUtf8Char(text, pos), 'a');
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(AnsiCodeOfUtf8Char(text, pos), 0x80);
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(AnsiCodeOfUtf8Char(text, pos), -1);
    EXPECT_EQ(pos, 7u);
    EXPECT_EQ(AnsiCodeOfUtf8Char(text, pos), -1);  // a stray byte is skipped alone
    EXPECT_EQ(pos, 8u);
    EXPECT_EQ(AnsiCodeOfUtf8Char(text, pos), -1);  // at the end pos stays
    EXPECT_EQ(pos, 8u);
}

TEST(Ansi, FoldCaseMapsLowerCaseLettersOfThePage) {
    // 0xF7 lies among the accented letters but is the division sign, and 0xDF and 0xB5 have no
    // capital on the page, so all three stay. The capital of 0xFF is far from the others, at 0x9F.
    const struct {
        unsigned char in, out;
    } cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'[', '['},   {0xE0, 0xC0},
        {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF}, {0xB5, 0xB5}, {0x9A, 0x8A},
        {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0x8A, 0x8A}, {0xD7, 0xD7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiFoldCase(c.in), c.out) << int(c.in);
        EXPECT_EQ(AnsiFoldTable()[c.in], c.out) << int(c.in);
    }

    // 26 ASCII letters, 30 accented ones and š œ ž ÿ; folding twice changes nothing.
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        const unsigned char f = AnsiFoldCase(static_cast<unsigned char>(b));
        if (f != b) ++changed;
        EXPECT_EQ(AnsiFoldCase(f), f) << b;
    }
    EXPECT_EQ(changed, 60);
}

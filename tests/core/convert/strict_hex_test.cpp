/*
 * Runs a table of input texts through ReadStrictHex and compares the outcome flag, the bytes, the
 * mask and the reported bad token with the expected ones. Bytes and mask are first turned into
 * printable text, so a mismatch can be read in the failure output. A refused text is expected to
 * give empty bytes and an empty mask, even when good tokens came before the bad one.
 */
#include "convert/strict_hex.h"

#include <gtest/gtest.h>

namespace vt::convert {
namespace {

struct Case {
    const char* text;
    bool wildcards;
    bool ok;
    const char* bytes;  // hex pairs of the expected bytes, wildcards as 00
    const char* mask;   // 'x' literal, '?' wildcard
    const char* bad;
};

// The unsigned loop variable keeps both indexes within 0 to 15; a negative char shifted right
// would index before the table.
std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string maskOf(const std::string& mask) {
    std::string out;
    for (char m : mask) out += m == kLiteral ? 'x' : '?';
    return out;
}

// The last two rows fix how a long bad token is cut: after 16 characters, not bytes. Seventeen
// two-byte characters come back as sixteen, 32 bytes long.
TEST(StrictHex, ReadsTokensAndNamesTheFirstBadOne) {
    const Case cases[] = {
        {"", false, true, "", "", ""},
        {" \t\n", false, true, "", "", ""},
        {"41 ff 0A", false, true, "41FF0A", "xxx", ""},
        {"41\xC2\xA0" "42\t43\r\n44", false, true, "41424344", "xxxx", ""},
        {"41 ?? 43", true, true, "410043", "x?x", ""},
        {"?? 41 ??", true, true, "004100", "?x?", ""},
        {"41 ?? 43", false, false, "", "", "??"},
        {"4142", false, false, "", "", "4142"},
        {"41 4 42", false, false, "", "", "4"},
        {"41 4? 42", true, false, "", "", "4?"},
        {"41 ? 42", true, false, "", "", "?"},
        {"41 ??? 42", true, false, "", "", "???"},
        {"GG", false, false, "", "", "GG"},
        {"41 0x42", false, false, "", "", "0x42"},
        {"41 \xC3\xA9\xC3\xA9", false, false, "", "", "\xC3\xA9\xC3\xA9"},
        {"0123456789abcdefXYZ", false, false, "", "", "0123456789abcdef"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         false, false, "", "",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StrictHex read = ReadStrictHex(c.text, c.wildcards);
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_EQ(hexOf(read.bytes), c.bytes);
        EXPECT_EQ(maskOf(read.mask), c.mask);
        EXPECT_EQ(read.badToken, c.bad);
    }
}

}  // namespace
}  // namespace vt::convert

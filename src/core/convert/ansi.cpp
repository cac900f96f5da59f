/*
 * Translates between page bytes and UTF-8, with a Unicode code point as the step in between. One
 * direction looks up the byte's code point and writes it as UTF-8; the other decodes one UTF-8
 * character strictly and searches for its byte. Case folding works on page bytes alone, through a
 * table built at compile time.
 */
#include "convert/ansi.h"

#include <array>

namespace vt::convert {

namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CodePointOfByte(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) return kHighControls[b - 0x80];
    return b;
}

// Code points 0x80 to 0x9F are not returned directly but searched in the table: 0x81 is found at
// index 1 and gives byte 0x81, while 0x80 is not there and gives -1.
int ByteOfCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Three bytes are enough because the input comes from CodePointOfByte, which yields nothing above
// 0x2122. Byte 0x80 becomes 0x20AC and is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Strict decoding: overlong forms, surrogates and values past U+10FFFF are
// malformed. Returns false (and consumes one byte) for a malformed sequence.
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& cp) {
    // The caller must make sure that pos is inside s. After a false return cp may hold a partial
    // value and must not be used.
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        cp = lead;
        ++pos;
        return true;
    }
    std::size_t len = 0;
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        len = 2;
        // The smallest code point that needs this length. C0 80 decodes to 0, which is below 0x80,
        // so it is refused as overlong.
        min = 0x80;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3;
        min = 0x800;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4;
        min = 0x10000;
        cp = lead & 0x07;
    } else {
        ++pos;
        return false;
    }
    // Checked before the loop so that s[pos + i] cannot read past the end.
    if (s.size() - pos < len) {
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        if ((c & 0xC0) != 0x80) {
            // Skipping only the lead byte lets decoding resume at the byte that broke the
            // sequence, which may start a good character.
            ++pos;
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += len;
    return true;
}

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 0x20);  // ÷ has no capital
    }
    t[0x9A] = 0x8A;  // š Š
    t[0x9C] = 0x8C;  // œ Œ
    t[0x9E] = 0x8E;  // ž Ž
    // Subtracting 0x20 here would give 0xDF, which is ß, so this letter needs its own entry.
    t[0xFF] = 0x9F;  // ÿ Ÿ
    return t;
}

constexpr std::array<unsigned char, 256> kFoldTable = MakeFoldTable();

}  // namespace

std::string AnsiCharToUtf8(unsigned char b) {
    std::string out;
    AppendUtf8(out, CodePointOfByte(b));
    return out;
}

std::string AnsiToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const int code = AnsiCodeOfUtf8Char(utf8, pos);
        out += code < 0 ? '?' : static_cast<char>(code);
    }
    return out;
}

int AnsiCodeOfUtf8Char(std::string_view utf8, std::size_t& pos) {
    if (pos >= utf8.size()) return -1;
    char32_t cp = 0;
    if (!DecodeUtf8(utf8, pos, cp)) return -1;
    return ByteOfCodePoint(cp);
}

unsigned char AnsiFoldCase(unsigned char b) {
    return kFoldTable[b];
}

const unsigned char* AnsiFoldTable() {
    return kFoldTable.data();
}

}  // namespace vt::convert

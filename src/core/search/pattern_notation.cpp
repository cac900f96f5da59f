/*
 * Turns a search pattern, its bytes plus a mask that marks wildcards, into the texts of the three
 * boxes, and reads the number boxes back into patterns. The box readers share one way of cutting
 * tokens and skip those they cannot read. SearchPattern cuts at runs of spaces instead and makes a
 * byte or wildcard of each token, so the two ways can differ on the same text.
 */
#include "search/pattern_notation.h"

#include <algorithm>

#include "convert/convert.h"

namespace vt::search {

namespace {

/// Cuts text into tokens that each run up to and including the next space.
template <class Fn>
void forEachToken(std::string_view text, Fn fn) {
    // "41  42" gives "41 ", " " and "42": a second space becomes a token of its own, and only the
    // last token can lack its space.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t space = text.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? text.size() : space + 1;
        fn(text.substr(pos, end - pos));
        pos = end;
    }
}

char byteOf(std::int64_t v) {
    // Bounded before the cast, which would otherwise wrap: 300 would become 44.
    return static_cast<char>(static_cast<unsigned char>(std::clamp<std::int64_t>(v, 0, 255)));
}

/// A token that stands for any one byte, with or without its trailing space.
bool isWildcard(std::string_view token) {
    return token == "??" || token == "?? ";
}

/// Collects bytes and their mask one at a time.
struct PatternBuilder {
    // Both strings grow together, so each byte has its mask entry at the same index.
    std::string bytes, mask;
    void add(char byte) {
        bytes += byte;
        mask += kLiteral;
    }
    void addWildcard() {
        // A placeholder that keeps later bytes at their positions; the mask tells it from a
        // literal 0.
        bytes += '\0';
        mask += kWildcard;
    }
    Pattern done() { return Pattern(std::move(bytes), std::move(mask)); }
};

}  // namespace

std::string HexNotation(const Pattern& pattern) {
    std::string out;
    out.reserve(pattern.size() * 3);
    for (std::size_t k = 0; k < pattern.size(); ++k)
        out += pattern.literalAt(k)
                   ? convert::Hex2(static_cast<unsigned char>(pattern.bytes[k])) + " "
                   : std::string("?? ");
    return out;
}

std::string DecNotation(const Pattern& pattern) {
    std::string out;
    // At most five characters per byte: two spaces and up to three digits.
    out.reserve(pattern.size() * 5);
    // Appended piece by piece: a prefix joined to a temporary (" " + text) makes gcc 12
    // at -O3 warn of an overlapping copy that cannot happen.
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        out += ' ';
        out += pattern.literalAt(k) ? std::to_string(static_cast<unsigned char>(pattern.bytes[k]))
                                    : std::string("??");
        out += ' ';
    }
    return out;
}

std::string TextNotation(const Pattern& pattern) {
    std::string text = pattern.bytes;
    // A literal 3F also shows as "?", so this text alone cannot give the wildcards back.
    for (std::size_t k = 0; k < text.size(); ++k)
        if (!pattern.literalAt(k)) text[k] = '?';
    return text;
}

Pattern BytesOfHexBox(std::string_view boxText) {
    PatternBuilder out;
    forEachToken(convert::TrimJunk(boxText), [&](std::string_view token) {
        if (isWildcard(token)) {
            out.addWildcard();
        } else if (convert::IsDigits(token, true)) {
            out.add(byteOf(convert::MinOf(std::int64_t{255}, convert::HexVal(token))));
        }
    });
    return out.done();
}

Pattern BytesOfDecBox(std::string_view boxText) {
    PatternBuilder out;
    forEachToken(convert::TrimJunk(boxText), [&](std::string_view token) {
        if (isWildcard(token)) {
            out.addWildcard();
        } else if (convert::IsDigits(token)) {
            const double v = convert::LeadingNumber(convert::TrimJunk(token));
            // The cap comes before the cast because a double too large for int64_t has no defined
            // conversion. "300" gives 255.
            out.add(byteOf(static_cast<std::int64_t>(convert::MinOf(255.0, v))));
        }
    });
    return out.done();
}

std::string BadWildcardToken(std::string_view boxText) {
    std::string bad;
    forEachToken(convert::TrimJunk(boxText), [&](std::string_view token) {
        // Keeps the first bad token only: "41 4? ?" gives "4?".
        if (bad.empty() && token.find('?') != std::string_view::npos && !isWildcard(token)) {
            if (token.back() == ' ') token.remove_suffix(1);
            bad = std::string(token);
        }
    });
    return bad;
}

Pattern SearchPattern(std::string_view dtext) {
    const std::size_t first = dtext.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = dtext.find_last_not_of(' ');
    const std::string_view s = dtext.substr(first, last - first + 1);
    PatternBuilder pattern;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // With no further space, find returns npos and min makes the token end with the text.
        const std::size_t space = std::min(s.find(' ', pos), s.size());
        const std::string_view token = s.substr(pos, space - pos);
        if (isWildcard(token)) {
            pattern.addWildcard();
        } else {
            // Hand-typed tokens may be negative or fractional: each still names one byte.
            const double v = convert::LeadingNumber(token);
            // "-5" gives 0, "300" gives 255, and both "65.5" and "66.5" give 66.
            pattern.add(byteOf(convert::RoundHalfEven(convert::MinOf(255.0, v))));
        }
        pos = s.find_first_not_of(' ', space);
        if (pos == std::string_view::npos) break;
    }
    return pattern.done();
}

}  // namespace vt::search

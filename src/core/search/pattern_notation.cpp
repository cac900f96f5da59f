#include "search/pattern_notation.h"

#include <algorithm>

#include "convert/convert.h"

namespace vt::search {

namespace {

/// Cuts text into tokens that each run up to and including the next space.
template <class Fn>
void forEachToken(std::string_view text, Fn fn) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t space = text.find(' ', pos);
        const std::size_t end = space == std::string_view::npos ? text.size() : space + 1;
        fn(text.substr(pos, end - pos));
        pos = end;
    }
}

char byteOf(std::int64_t v) {
    return static_cast<char>(static_cast<unsigned char>(std::clamp<std::int64_t>(v, 0, 255)));
}

}  // namespace

std::string HexNotation(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (char c : bytes) out += convert::Hex2(static_cast<unsigned char>(c)) + " ";
    return out;
}

std::string DecNotation(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 5);
    // Appended piece by piece: a prefix joined to a temporary (" " + text) makes gcc 12
    // at -O3 warn of an overlapping copy that cannot happen.
    for (char c : bytes) {
        out += ' ';
        out += std::to_string(static_cast<unsigned char>(c));
        out += ' ';
    }
    return out;
}

std::string BytesOfHexBox(std::string_view boxText) {
    std::string bytes;
    forEachToken(convert::TrimJunk(boxText), [&](std::string_view token) {
        if (convert::IsDigits(token, true)) {
            bytes += byteOf(convert::MinOf(std::int64_t{255}, convert::HexVal(token)));
        }
    });
    return bytes;
}

std::string BytesOfDecBox(std::string_view boxText) {
    std::string bytes;
    forEachToken(convert::TrimJunk(boxText), [&](std::string_view token) {
        if (convert::IsDigits(token)) {
            const double v = convert::LeadingNumber(convert::TrimJunk(token));
            bytes += byteOf(static_cast<std::int64_t>(convert::MinOf(255.0, v)));
        }
    });
    return bytes;
}

std::string SearchPattern(std::string_view dtext) {
    const std::size_t first = dtext.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = dtext.find_last_not_of(' ');
    const std::string_view s = dtext.substr(first, last - first + 1);
    std::string pattern;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::size_t space = std::min(s.find(' ', pos), s.size());
        const double v = convert::LeadingNumber(s.substr(pos, space - pos));
        // Hand-typed tokens may be negative or fractional: each still names one byte.
        pattern += byteOf(convert::RoundHalfEven(convert::MinOf(255.0, v)));
        pos = s.find_first_not_of(' ', space);
        if (pos == std::string_view::npos) break;
    }
    return pattern;
}

}  // namespace vt::search

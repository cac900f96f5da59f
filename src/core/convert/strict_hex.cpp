/*
 * Splits the text at separators and turns each token into one value byte and one mask byte,
 * appended together so both strings keep equal length. The first token that fits neither form
 * empties both and ends the reading with ok still false, so a caller never gets part of the bytes.
 */
#include "convert/strict_hex.h"

#include "convert/convert.h"

namespace vt::convert {

namespace {

constexpr std::size_t kQuoted = 16;
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

/// Length of the separator at pos (0 when there is none).
std::size_t separatorAt(std::string_view text, std::size_t pos) {
    // pos must be less than text.size(), which both loops of ReadStrictHex test first.
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    return text.substr(pos, kNoBreakSpace.size()) == kNoBreakSpace ? kNoBreakSpace.size() : 0;
}

}  // namespace

std::string LeadingCharacters(std::string_view utf8, std::size_t count) {
    std::size_t end = 0, chars = 0;
    while (end < utf8.size() && chars < count) {
        // The first byte is taken unconditionally, then its continuation bytes (10xxxxxx), so the
        // cut falls between characters.
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
        ++chars;
    }
    return std::string(utf8.substr(0, end));
}

StrictHex ReadStrictHex(std::string_view utf8, bool allowWildcards) {
    StrictHex result;
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (const std::size_t sep = separatorAt(utf8, i)) {
            i += sep;
            continue;
        }
        std::size_t end = i;
        while (end < utf8.size() && separatorAt(utf8, end) == 0) ++end;
        const std::string_view token = utf8.substr(i, end - i);
        if (token.size() == 2 && allowWildcards && token == "??") {
            result.bytes += '\0';
            result.mask += '\0';
        } else if (token.size() == 2 && HexDigitValue(token[0]) >= 0 &&
                   HexDigitValue(token[1]) >= 0) {
            // "4F" gives 4 * 16 + 15 = 79.
            result.bytes +=
                static_cast<char>(HexDigitValue(token[0]) * 16 + HexDigitValue(token[1]));
            result.mask += kLiteral;
        } else {
            result.bytes.clear();
            result.mask.clear();
            result.badToken = LeadingCharacters(token, kQuoted);
            return result;
        }
        i = end;
    }
    result.ok = true;
    return result;
}

}  // namespace vt::convert

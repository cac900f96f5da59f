#include "convert/strict_hex.h"

namespace vt::convert {

namespace {

constexpr std::size_t kQuoted = 16;
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

/// Length of the separator at pos (0 when there is none).
std::size_t separatorAt(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    return text.substr(pos, kNoBreakSpace.size()) == kNoBreakSpace ? kNoBreakSpace.size() : 0;
}

/// Up to kQuoted characters of token, never cutting a UTF-8 sequence.
std::string quote(std::string_view token) {
    std::size_t end = 0, chars = 0;
    while (end < token.size() && chars < kQuoted) {
        ++end;
        while (end < token.size() && (static_cast<unsigned char>(token[end]) & 0xC0) == 0x80) ++end;
        ++chars;
    }
    return std::string(token.substr(0, end));
}

}  // namespace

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
        } else if (token.size() == 2 && hexValue(token[0]) >= 0 && hexValue(token[1]) >= 0) {
            result.bytes += static_cast<char>(hexValue(token[0]) * 16 + hexValue(token[1]));
            result.mask += kLiteral;
        } else {
            result.bytes.clear();
            result.mask.clear();
            result.badToken = quote(token);
            return result;
        }
        i = end;
    }
    result.ok = true;
    return result;
}

}  // namespace vt::convert

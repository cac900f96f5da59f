#include "transfer/hex_text.h"

#include "convert/convert.h"
#include "convert/strict_hex.h"

namespace vt::transfer {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::size_t kQuoted = 16;

/// The length of the separator at the start of utf8: a space, a tab, a line break or
/// a no-break space (which word processors and web pages put between pairs); 0 for none.
std::size_t separatorAt(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const char c = utf8[0];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
    return utf8.starts_with("\xC2\xA0") ? 2 : 0;
}

/// Up to kQuoted characters of utf8 from its start.
std::string quoteFrom(std::string_view utf8) {
    return convert::LeadingCharacters(utf8, kQuoted);
}

}  // namespace

std::string HexTextOf(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) text += i % 16 == 0 ? '\n' : ' ';
        // Where char is signed, a byte from 0x80 up would be negative and give a negative index.
        // 0x1F picks kDigits[1] and kDigits[15].
        const auto b = static_cast<unsigned char>(bytes[i]);
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

HexTextParse BytesOfHexText(std::string_view utf8) {
    HexTextParse result;
    result.bytes.reserve(utf8.size() / 2);
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (const std::size_t n = separatorAt(utf8.substr(i)); n > 0) {
            i += n;
            continue;
        }
        std::size_t end = i;
        while (end < utf8.size() && separatorAt(utf8.substr(end)) == 0) ++end;
        const std::string_view group = utf8.substr(i, end - i);
        bool pairs = group.size() % 2 == 0;
        for (std::size_t k = 0; pairs && k < group.size(); ++k)
            pairs = convert::HexDigitValue(group[k]) >= 0;
        if (!pairs) {
            result.bytes.clear();
            result.bad = quoteFrom(utf8.substr(i));
            // A bad group shorter than the quote is quoted alone, without what follows.
            if (group.size() < result.bad.size()) result.bad = quoteFrom(group);
            return result;
        }
        for (std::size_t k = 0; k < group.size(); k += 2)
            result.bytes += static_cast<char>(convert::HexDigitValue(group[k]) * 16 +
                                              convert::HexDigitValue(group[k + 1]));
        i = end;
    }
    return result;
}

}  // namespace vt::transfer

// The Go to Offset box's reader.
//
// 1. Spaces at both ends go; a leading "+" or "-" makes the rest a distance from
//    the Show Window's start (spaces may follow the sign).
// 2. The rest is a per cent when it ends in "%", hexadecimal after "0x" or before a
//    trailing "h", decimal otherwise; each form is read strictly.
// 3. Whole values saturate at INT64_MAX, as the position boxes read them; the
//    caller bounds the start to the file as Dstart's Enter does.

#include "search/offset_entry.h"

#include <limits>

#include "convert/convert.h"

namespace vt::search {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// Digits after a per cent's point that are exact with 64-bit arithmetic.
constexpr int kPercentDecimals = 7;

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::int64_t saturatedPush(std::int64_t v, int base, int digit) {
    if (v > (kMax - digit) / base) return kMax;
    return v * base + digit;
}

/// Hexadecimal digits, at least one; false for any other character.
bool readHex(std::string_view s, std::int64_t& v) {
    if (s.empty()) return false;
    v = 0;
    for (char c : s) {
        const int d = convert::HexDigitValue(c);
        if (d < 0) return false;
        v = saturatedPush(v, 16, d);
    }
    return true;
}

/// Decimal digits, at least one, with dots only between groups of three digits.
bool readDecimal(std::string_view s, std::int64_t& v) {
    if (s.empty()) return false;
    v = 0;
    int sinceDot = -1;  // digits since the last dot; -1 before the first dot
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.') {
            if (i == 0 || (sinceDot >= 0 && sinceDot != 3)) return false;
            sinceDot = 0;
        } else if (c >= '0' && c <= '9') {
            v = saturatedPush(v, 10, c - '0');
            if (sinceDot >= 0) ++sinceDot;
        } else {
            return false;
        }
    }
    return sinceDot < 0 || sinceDot == 3;
}

/// True when s is one or more decimal digits.
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

/// A per cent from 0 to 100 (digits, then optionally a point and digits) of length,
/// rounded down; false when s is not one.
bool readPercent(std::string_view s, std::int64_t length, std::int64_t& v) {
    const std::size_t point = s.find('.');
    std::string_view whole = s.substr(0, point);
    std::string_view decimals = point == std::string_view::npos ? "" : s.substr(point + 1);
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(decimals)))
        return false;
    while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    if (decimals.size() > kPercentDecimals || whole.size() > 3) return false;
    std::int64_t numerator = 0, scale = 1;
    for (char c : whole) numerator = numerator * 10 + (c - '0');
    if (numerator > 100 || (numerator == 100 && !decimals.empty())) return false;
    for (char c : decimals) numerator = numerator * 10 + (c - '0'), scale *= 10;
    // length × numerator / (100 × scale), exactly: with q and r the quotient and
    // remainder of length by the divisor, both products stay in range.
    const std::int64_t divisor = 100 * scale;
    const std::int64_t q = length / divisor, r = length % divisor;
    v = q * numerator + r * numerator / divisor;
    return true;
}

}  // namespace

OffsetEntry ReadOffsetEntry(std::string_view text, std::int64_t showStart,
                            std::int64_t fileLength) {
    const std::string_view typed = trim(text);
    std::string_view s = typed;
    int sign = 0;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        sign = s.front() == '+' ? 1 : -1;
        s = trim(s.substr(1));
    }

    std::int64_t v = 0;
    bool read = false;
    const char* form = "a decimal number has digits only, with dots between groups of three";
    if (!s.empty() && s.back() == '%') {
        form =
            "a per cent of the file is a number from 0 to 100, with at most seven digits "
            "after its point";
        read = readPercent(s.substr(0, s.size() - 1), fileLength, v);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        form = "a hexadecimal number has the digits 0 to 9 and A to F only";
        read = readHex(s.substr(2), v);
    } else if (!s.empty() && (s.back() == 'h' || s.back() == 'H')) {
        form = "a hexadecimal number has the digits 0 to 9 and A to F only";
        read = readHex(s.substr(0, s.size() - 1), v);
    } else {
        read = readDecimal(s, v);
    }

    OffsetEntry entry;
    if (!read) {
        // Built by appends: gcc 12 at -O3 warns of an overlap that is not there when a
        // short literal is prepended or assigned.
        std::string& m = entry.message;
        if (typed.empty()) {
            m = "No offset was typed";
        } else {
            m.push_back('"');
            m.append(typed).append("\" is not an offset: ").append(form);
        }
        m += ".\n\nType a decimal offset (4294967297 or 4.294.967.297), a hexadecimal one "
            "(0x100000001 or 100000001h), either after + or - to move from the Show "
            "Window's start, or a per cent of the file (50%, 12.5%).";
        return entry;
    }
    entry.ok = true;
    if (sign > 0)
        entry.start = v > kMax - showStart ? kMax : showStart + v;
    else if (sign < 0)
        entry.start = showStart - v;  // both are at least 0: no overflow
    else
        entry.start = v;
    return entry;
}

}  // namespace vt::search

/*
 * Converts between numbers and the texts the editor shows or reads, in hexadecimal and decimal.
 * Hexadecimal input is trimmed of junk and then read digit by digit; decimal input loses its dots
 * and goes through one of two parsers with the same grammar, one giving a double, the other an
 * exact integer with a classified fraction. The readers take the leading number and ignore what
 * follows it, and a value too large becomes INT64_MAX or infinity instead of wrapping. Functions
 * keep no state between calls, so they need no particular order.
 */
#include "convert/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "convert/ansi.h"

namespace vt::convert {

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// One character of a UTF-8 text: where its bytes are and its page code (-1 when
// it has none).
struct CharSpan {
    std::size_t start;
    std::size_t length;
    int code;
};

// The spans follow each other without gaps, so callers can cut the text at a span's edge and never
// split a character. The loop ends because the decoder moves pos on by at least one byte, even for
// a malformed sequence.
std::vector<CharSpan> SplitChars(std::string_view text) {
    std::vector<CharSpan> chars;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const int code = AnsiCodeOfUtf8Char(text, pos);
        chars.push_back({start, pos - start, code});
    }
    return chars;
}

// A character with no page code would reach the page as '?', which is not junk.
bool IsJunk(int code) {
    // Codes 38 to 165 stay, which covers digits, letters, '-' and '.'; spaces, control codes, '"'
    // (34) and '$' (36) are junk, and so is an accented letter such as é (233).
    return code >= 0 && (code < 38 || code > 165);
}

std::string HexDigits(std::int64_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Unsigned, so that the shift brings in zeros and the loop ends for a negative value too: -1
    // gives sixteen F digits.
    auto u = static_cast<std::uint64_t>(v);
    std::string out;
    // The body runs before the test, so 0 gives "0" and not an empty text.
    do {
        out.insert(out.begin(), kDigits[u & 0xF]);
        u >>= 4;
    } while (u != 0);
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::int64_t MaxOf(std::int64_t a, std::int64_t b) {
    return b > a ? b : a;
}
std::int64_t MinOf(std::int64_t a, std::int64_t b) {
    return b < a ? b : a;
}
// A comparison with NaN is false, so the first argument comes back whenever either one is NaN; the
// order of the arguments matters then.
double MaxOf(double a, double b) {
    return b > a ? b : a;
}
double MinOf(double a, double b) {
    return b < a ? b : a;
}

// Two digits are a minimum, not a limit: 10 gives "0A", but 256 gives "100".
std::string Hex2(std::int64_t v) {
    std::string digits = HexDigits(v);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

std::string Hex8(std::int64_t v) {
    std::string digits = HexDigits(v);
    if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
    return digits;
}

// The width comes from the last offset, not from the length: a file of 4294967296 bytes ends at
// FFFFFFFF and needs 8 digits, one byte more needs 9.
int OffsetDigits(std::int64_t fileLength) {
    const std::int64_t last = fileLength > 0 ? fileLength - 1 : 0;
    return std::max<int>(8, static_cast<int>(HexDigits(last).size()));
}

std::string HexOffset(std::int64_t v, int digits) {
    std::string text = HexDigits(v);
    // A negative count is raised to 0 first; cast directly, it would become a huge width and the
    // padding would fail.
    const auto width = static_cast<std::size_t>(std::max(digits, 0));
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

// Drops the saturated flag, so INT64_MAX typed exactly and a larger number look the same here.
// Callers that must tell them apart use HexValExact.
std::int64_t HexVal(std::string_view text) {
    return HexValExact(text).value;
}

HexReading HexValExact(std::string_view text) {
    const std::string trimmed = TrimJunk(text);
    HexReading r;
    for (char c : trimmed) {
        const int d = HexDigitValue(c);
        if (d < 0) break;
        // Tested before multiplying, since signed overflow is undefined. With 7FFFFFFFFFFFFFFF the
        // last step compares 07FFFFFFFFFFFFFF with an equal limit and is accepted; the last digit
        // of 8000000000000000 exceeds the limit and saturates.
        if (r.saturated || r.value > (kInt64Max - d) / 16) {
            // keep saturated, but still stop at the first non-digit
            r.value = kInt64Max;
            r.saturated = true;
        } else {
            r.value = r.value * 16 + d;
        }
    }
    return r;
}

// Junk around the digits is forgiven, junk between them is not: " 12 " passes, "1 2" fails. A sign
// fails as well, because '-' is not junk and not a digit.
bool IsDigits(std::string_view text, bool hexAllowed) {
    if (text.empty()) return false;
    for (char c : TrimJunk(text)) {
        const bool ok = IsDecimalDigit(c) || (hexAllowed && HexDigitValue(c) >= 0);
        if (!ok) return false;
    }
    return true;
}

// Peels junk from both ends in step and leaves the middle alone: "$1 F " gives "1 F". The loop
// stops at one remaining character, which is kept even when it is junk.
std::string TrimJunk(std::string_view text) {
    const std::vector<CharSpan> chars = SplitChars(text);
    std::size_t first = 0;
    std::size_t end = chars.size();
    while (end - first > 1) {
        const bool firstJunk = IsJunk(chars[first].code);
        const bool lastJunk = IsJunk(chars[end - 1].code);
        if (!firstJunk && !lastJunk) break;
        if (firstJunk) ++first;
        // After removing the first of two characters only one is left to remove.
        if (lastJunk && end > first) --end;
    }
    // Covers empty input and a pair of junk characters removed together; the indexing below needs
    // at least one character left.
    if (first >= end) return {};
    const std::size_t from = chars[first].start;
    const std::size_t to = chars[end - 1].start + chars[end - 1].length;
    return std::string(text.substr(from, to - from));
}

std::string DottedNumber(std::int64_t v) {
    std::string s = std::to_string(v);
    const std::size_t n = s.size();
    // Works from the leftmost dot to the right. Positions count from the end of the text, so dots
    // already inserted on the left do not shift them: 1234567 becomes "1.234567" at i = 6 and
    // "1.234.567" at i = 3.
    for (std::size_t i = 3 * (n / 3 + 1); i >= 3; i -= 3) {
        if (s.size() > i) s.insert(s.size() - i, 1, '.');
    }
    return s;
}

std::string SizeText(std::int64_t size, char decimalSeparator) {
    constexpr std::int64_t kKb = 1024;
    constexpr std::int64_t kMb = kKb * 1024;
    constexpr std::int64_t kGb = kMb * 1024;
    struct Unit {
        std::int64_t bytes;
        const char* name;
    };
    constexpr std::int64_t kTb = kGb * 1024;
    static constexpr Unit kUnits[] = {
        {kTb, " TB"}, {kGb, " GB"}, {kMb, " MB"}, {kKb, " KB"}};
    const Unit* chosen = nullptr;
    for (const Unit& u : kUnits) {
        // Strictly greater, so an exact unit stays in the smaller one: 1024 gives "1024 Bytes" and
        // 1048576 gives "1024 KB".
        if (size > u.bytes) {
            chosen = &u;
            break;
        }
    }
    if (chosen == nullptr) return std::to_string(size) + " Bytes";
    const std::int64_t unit = chosen->bytes;

    // Exact integer arithmetic: size / unit in hundredths, remainder decides the
    // rounding, so no binary fraction can tip a half the wrong way.
    const std::int64_t whole = size / unit;
    const std::int64_t scaledRest = (size % unit) * 100;
    std::int64_t hundredths = whole * 100 + scaledRest / unit;
    const std::int64_t rest = scaledRest % unit;
    // An exact half goes to the even hundredth: 1152 bytes are 112.5 hundredths of a KB and give
    // "1.12 KB", 1408 are 137.5 and give "1.38 KB".
    if (2 * rest > unit || (2 * rest == unit && hundredths % 2 != 0)) ++hundredths;

    std::string out = std::to_string(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        out += decimalSeparator;
        out += static_cast<char>('0' + fraction / 10);
        // The tens digit is written even when it is 0, a trailing zero is dropped: 5 hundredths
        // give "05", 50 give "5".
        if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
    }
    return out + chosen->name;
}

std::string StripQuotes(std::string_view text, int code) {
    const std::vector<CharSpan> chars = SplitChars(text);
    // Two characters or fewer come back unchanged, so a bare pair of quotes stays; this also keeps
    // front() and back() off an empty list. Each end is then checked by itself, so a quote at one
    // end goes without a partner at the other.
    if (chars.size() <= 2) return std::string(text);
    std::size_t from = 0;
    std::size_t to = text.size();
    if (chars.front().code == code) from = chars.front().length;
    if (chars.back().code == code) to = chars.back().start;
    return std::string(text.substr(from, to - from));
}

namespace {

/// The text without its "." group separators.
std::string Undotted(std::string_view text) {
    std::string undotted;
    undotted.reserve(text.size());
    for (char c : text) {
        if (c != '.') undotted += c;
    }
    return undotted;
}

}  // namespace

// Every dot counts as a group separator, so "1.234" reads as 1234 and "1.5" as 15. A fraction can
// come only from an exponent, as in "15e-1".
double DecimalVal(std::string_view text) {
    return LeadingNumber(Undotted(text));
}

double LeadingNumber(std::string_view text) {
    // 1. Gather the accepted characters into a plain "[-]digits[.digits][e[-]digits]"
    //    text, skipping blanks; 2. let from_chars convert it exactly.
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i])) ++i;
    };
    std::string number;
    bool negative = false;
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int mantissaDigits = 0;
    // from_chars reports overflow and underflow with the same error and leaves the value
    // untouched; this estimate tells them apart. "1e400" reaches 401 and becomes infinity,
    // "1e-400" reaches -399 and becomes 0.
    int magnitude = 0;  // decimal position of the first significant digit, roughly
    bool significant = false;
    bool seenPoint = false;
    for (skipBlanks(); i < text.size(); ++i, skipBlanks()) {
        const char c = text[i];
        if (IsDecimalDigit(c)) {
            ++mantissaDigits;
            if (c != '0') significant = true;
            if (!seenPoint && significant) ++magnitude;
            if (seenPoint && !significant) --magnitude;
            number += c;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            number += c;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return 0.0;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        while (j < text.size() && IsBlank(text[j])) ++j;
        std::string exponent;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
            if (text[j] == '-') exponent += '-';
            ++j;
        }
        bool anyDigit = false;
        int exponentValue = 0;
        for (; j < text.size(); ++j) {
            if (IsBlank(text[j])) continue;
            if (!IsDecimalDigit(text[j])) break;
            anyDigit = true;
            exponent += text[j];
            // Stops growing at six digits, so the int cannot overflow however long the exponent
            // is; from_chars still gets all its digits.
            if (exponentValue < 100000) exponentValue = exponentValue * 10 + (text[j] - '0');
        }
        // An 'e' without digits after it is not part of the number: "5e" reads as 5.
        if (anyDigit) {
            number += 'e';
            number += exponent;
            magnitude += exponent.front() == '-' ? -exponentValue : exponentValue;
        }
    }

    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::int64_t ExactNumber::Rounded() const {
    std::int64_t v = whole;
    // Rounds the magnitude half to even and applies the sign afterwards, so both signs behave
    // alike: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. INT64_MAX is not raised further.
    const bool up = fraction == Fraction::AboveHalf || (fraction == Fraction::Half && v % 2 != 0);
    if (up && v < kInt64Max) ++v;
    return negative ? -v : v;  // -INT64_MAX is in range
}

bool ExactNumber::IsWholeNonNegative() const {
    // Minus zero counts as zero. Saturation is not looked at here, so a caller that needs the true
    // value must test that flag too, as ReadMarkBox does.
    return fraction == Fraction::None && (!negative || whole == 0);
}

ExactNumber LeadingExact(std::string_view text) {
    // The same grammar as LeadingNumber: the digits of the mantissa with the place
    // of the point, then the exponent moves the point.
    ExactNumber result;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        result.negative = text[i] == '-';
        ++i;
    }
    std::string digits;  // without leading zeros of the whole part
    std::int64_t pointAt = 0;  // digits before the point
    bool seenPoint = false, anyDigit = false;
    for (skipBlanks(); i < text.size(); ++i, skipBlanks()) {
        const char c = text[i];
        if (IsDecimalDigit(c)) {
            anyDigit = true;
            // Zeros after the point must be kept, since they hold places: "0.05" leaves "05" with
            // pointAt 0, while "007" leaves "7" with pointAt 1.
            if (digits.empty() && c == '0' && !seenPoint) continue;
            digits += c;
            if (!seenPoint) ++pointAt;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    // A fresh result, because the other one may already hold the minus of a lone "-".
    if (!anyDigit) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        while (j < text.size() && IsBlank(text[j])) ++j;
        bool minus = false;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) minus = text[j++] == '-';
        std::int64_t exponent = 0;
        for (; j < text.size(); ++j) {
            if (IsBlank(text[j])) continue;
            if (!IsDecimalDigit(text[j])) break;
            // Beyond this every value has saturated or gone below any fraction.
            if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        }
        pointAt += minus ? -exponent : exponent;
    }
    // The whole part: the digits before the point, zeros where the exponent moved it
    // past the last digit.
    std::int64_t whole = 0;
    bool saturated = false;
    for (std::int64_t k = 0; k < pointAt && !saturated; ++k) {
        // Past the last digit the exponent supplies zeros: "5e3" has the digits "5" and pointAt 4,
        // and builds 5, 50, 500, 5000.
        const int d = k < static_cast<std::int64_t>(digits.size()) ? digits[k] - '0' : 0;
        if (whole > (kInt64Max - d) / 10) {
            saturated = true;
        } else {
            whole = whole * 10 + d;
        }
        if (whole == 0 && k >= static_cast<std::int64_t>(digits.size())) break;  // all zeros
    }
    result.whole = saturated ? kInt64Max : whole;
    result.saturated = saturated;
    // The fraction: the digits after the point, behind zeros where the point moved left.
    const std::int64_t from = std::max<std::int64_t>(pointAt, 0);
    bool anyNonZero = false;
    for (std::size_t k = static_cast<std::size_t>(std::min<std::int64_t>(
             from, static_cast<std::int64_t>(digits.size())));
         k < digits.size(); ++k)
        anyNonZero |= digits[k] != '0';
    if (!anyNonZero) return result;
    // The point lies left of all digits, so at least one zero follows it: "5e-2" has pointAt -1
    // and means 0.05.
    if (pointAt < 0) {
        result.fraction = ExactNumber::Fraction::BelowHalf;  // starts with a zero
        return result;
    }
    const auto first = static_cast<std::size_t>(pointAt);
    const char lead = digits[first];
    bool restNonZero = false;
    for (std::size_t k = first + 1; k < digits.size(); ++k) restNonZero |= digits[k] != '0';
    using F = ExactNumber::Fraction;
    // The first digit after the point decides unless it is 5, when the rest breaks the tie: 2.50
    // is Half, 2.501 is AboveHalf.
    result.fraction = lead < '5'   ? F::BelowHalf
                      : lead > '5' ? F::AboveHalf
                                   : (restNonZero ? F::AboveHalf : F::Half);
    return result;
}

ExactNumber DecimalExact(std::string_view text) {
    return LeadingExact(Undotted(text));
}

std::int64_t RoundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kTwo63 = 9223372036854775808.0;
    // Casting an out-of-range double is undefined, so the bounds come first. INT64_MAX has no
    // exact double, hence the comparison with 2^63 itself.
    if (v >= kTwo63) return kInt64Max;
    if (v <= -kTwo63) return std::numeric_limits<std::int64_t>::min();
    // Not nearbyint: the result must not depend on the current rounding mode.
    const double down = std::floor(v);
    const double diff = v - down;  // exact for every double
    double rounded = down;
    // For -2.5 down is -3, which is odd, so the result is -2; for 2.5 down is 2, which stays.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0)) rounded = down + 1.0;
    if (rounded >= kTwo63) return kInt64Max;
    return static_cast<std::int64_t>(rounded);
}

bool IsWholeNonNegative(double v) {
    if (v == 0.0) return true;  // also -0, which the boxes write as "0"
    char buf[32];
    // Judged on 15 significant digits, so a tiny binary error passes: 3.0000000000000004 prints as
    // "3". A sign, point, exponent, "inf" or "nan" fails the digit test, and so does 1e15 or more,
    // which prints with an exponent.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (ec != std::errc()) return false;
    for (const char* p = buf; p != end; ++p) {
        if (!IsDecimalDigit(*p)) return false;
    }
    return true;
}

std::string SpacedNumber(std::int64_t v) {
    // Appended, not " " + text: gcc 12 at -O3 warns of an overlapping copy there.
    std::string text = " ";
    text += std::to_string(v);
    return text;
}

// Bytes of multi-byte UTF-8 characters give -1 too, so callers may walk a text byte by byte.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace vt::convert

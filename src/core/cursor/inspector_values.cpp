/*
 * Turns raw bytes into display text, and typed text back into bytes. Going out, DecodeRows joins
 * the bytes of a multi-byte value into one 64-bit pattern with Assemble and hands it to a
 * formatter per type. Coming back, EncodeRow trims the text, runs the parser for the row, checks
 * the range and splits the value with Disassemble. Byte order is applied only in those two
 * helpers, so the code between them works on plain values. The parsers answer bad input with an
 * empty optional, and EncodeRow turns that into a message. Apart from constants nothing is shared
 * between calls.
 */
#include "cursor/inspector_values.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>

namespace vt::cursor {

namespace {

using std::int64_t;
using std::uint64_t;

// ---- Bytes and byte order ----

uint64_t Assemble(std::string_view b, std::size_t n, bool big) {
    // Takes the most significant byte first: the bytes 34 12 read little-endian give 0x12, then
    // 0x1234. b must hold at least n bytes, and n is at most 8, or the top bytes would be shifted
    // out.
    uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(b[big ? i : n - 1 - i]);
        v = (v << 8) | byte;
    }
    return v;
}

// The inverse of Assemble. Bits above the low n bytes are dropped, which lets a negative number
// pass as its 64-bit pattern: -2 in two bytes little-endian becomes FE FF.
std::string Disassemble(uint64_t v, std::size_t n, bool big) {
    std::string out(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        out[big ? n - 1 - i : i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

/// v, the low n bytes of a two's-complement number, sign-extended.
int64_t SignExtend(uint64_t v, std::size_t n) {
    if (n == 8) return static_cast<int64_t>(v);
    // Flipping the sign bit and then subtracting it borrows through the upper bits only when the
    // bit was set. For one byte 0xFF: 0xFF ^ 0x80 is 0x7F, less 0x80 is -1; for 0x05 it is 0x85 -
    // 0x80, again 5.
    const uint64_t sign = uint64_t{1} << (8 * n - 1);
    return static_cast<int64_t>((v ^ sign) - sign);
}

std::string_view Trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// ---- Numbers ----

template <class F>
std::string FloatText(F v) {
    // to_chars may add a sign or a payload to a NaN, so each NaN gets this one text. Its exact
    // bits therefore do not survive a trip through the text.
    if (std::isnan(v)) return "nan";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);  // the shortest exact text
    return std::string(buf, r.ptr);
}

template <class F>
std::optional<F> ParseFloat(std::string_view t) {
    // from_chars takes a leading minus but no leading plus, so the plus goes first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty() || t.front() == '+') return std::nullopt;
    F v{};
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be consumed: "1.5x" stops at the x and is refused.
    if (r.ptr != t.data() + t.size()) return std::nullopt;
    if (r.ec == std::errc{}) return v;
    if (r.ec != std::errc::result_out_of_range) return std::nullopt;
    // Too small for the type reads as the nearest value it holds (zero at the least,
    // with its sign); too large is refused.
    long double wide = 0;
    // from_chars reports the same error for too large and too small and leaves v untouched, so the
    // text is read again in a type that may be wider. As a float, "1e-50" gives a wide value below
    // 1 and counts as tiny, while "1e50" does not.
    const auto w = std::from_chars(t.data(), t.data() + t.size(), wide);
    bool tiny;
    if (w.ec == std::errc{}) {
        tiny = std::fabs(wide) < 1;
    } else {
        // Even the wide type could not hold it, so the sign of the exponent decides: "1e-99999" is
        // tiny, "1e99999" is too large.
        const std::size_t e = t.find_first_of("eE");
        tiny = e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-';
    }
    if (!tiny) return std::nullopt;
    const F near = w.ec == std::errc{} ? static_cast<F>(wide) : F{0};
    // The sign is taken from the text, because the fallback F{0} has lost it: "-1e-99999" becomes
    // -0.0.
    return t.front() == '-' ? -std::fabs(near) : near;
}

/// A whole decimal number (with an optional sign; "-" only where T takes it), or
/// nothing, also when it is out of T's range.
template <class T>
std::optional<T> ParseWhole(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    T v = 0;
    // For an unsigned T, from_chars does not accept a minus, so "-1" is refused rather than
    // wrapped round to a huge value.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

/// The digits of the first byte in base 2 or 8, width digits.
std::string ByteDigits(unsigned char b, int base, int width) {
    std::string s(static_cast<std::size_t>(width), '0');
    // Fills from the right and stops once nothing is left of b, so the zeros already in s serve as
    // padding: 5 in base 2 with width 8 gives 00000101. The width must be enough for 255 in that
    // base, or high digits are lost.
    for (int i = width - 1; i >= 0 && b != 0; --i, b = static_cast<unsigned char>(b / base))
        s[static_cast<std::size_t>(i)] = static_cast<char>('0' + b % base);
    return s;
}

std::optional<unsigned> ParseByteDigits(std::string_view t, unsigned base, std::size_t maxDigits) {
    // The limit on digits also keeps v far from overflowing in the loop.
    if (t.empty() || t.size() > maxDigits) return std::nullopt;
    unsigned v = 0;
    for (char c : t) {
        if (c < '0' || static_cast<unsigned>(c - '0') >= base) return std::nullopt;
        v = v * base + static_cast<unsigned>(c - '0');
    }
    // Three octal digits reach 777, which is 511, so the length alone does not bound the value:
    // "377" is 255 and passes, "400" is 256 and is refused.
    if (v > 255) return std::nullopt;
    return v;
}

// ---- Characters ----

std::string Utf8Of(char32_t c) {
    // c is expected to be a code point up to U+10FFFF and no surrogate; nothing here checks it.
    // ParseCharacter and the decoders see to that before they pass one on.
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

/// The code point of the UTF-8 sequence at the start of b. Empty when b ends
/// before the sequence does; U+FFFFFFFF when the sequence is not valid UTF-8
/// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF).
/// used is set to the sequence's length.
constexpr char32_t kInvalid = 0xFFFFFFFF;
// Narrowing the range of the second byte is enough to keep out overlong forms, surrogates and
// codes past the end, so the finished code point needs no check. For E2 82 AC, c goes 0x2, 0x82,
// 0x20AC.
std::optional<char32_t> DecodeUtf8(std::string_view b, std::size_t& used) {
    used = 0;
    if (b.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(b[0]);
    std::size_t n;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead < 0x80) {
        used = 1;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3, c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // the surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4, c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        // Continuation bytes, C0 and C1 (which could only start overlong forms) and F5 upwards
        // cannot start a sequence.
        used = 1;
        return kInvalid;
    }
    for (std::size_t i = 1; i < n; ++i) {
        // The end of the data is tested byte by byte, after the earlier bytes have passed. E2 82
        // alone is therefore unfinished and gives empty, while E2 41 is already invalid. In the
        // unfinished case used stays 0.
        if (i >= b.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(b[i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) {
            // Counts only the bytes before the offending one, since that one may start a character
            // of its own.
            used = i;
            return kInvalid;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    used = n;
    return c;
}

std::string CodeText(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

/// A character as the rows show it: itself and its code; a control character,
/// which would show as nothing or break the line, by its code alone.
std::string CharacterText(std::optional<char32_t> c) {
    // An empty optional means the bytes ran out, and shows as an empty row; kInvalid means they
    // are there but form no character.
    if (!c) return "";
    if (*c == kInvalid) return "invalid";
    if (*c < 0x20 || (*c >= 0x7F && *c <= 0x9F)) return CodeText(*c);
    return Utf8Of(*c) + " " + CodeText(*c);
}

// Reads one unit, or two when the first is a high surrogate. A low surrogate in front is invalid,
// and a high one with fewer than two bytes after it is unfinished and gives empty.
std::optional<char32_t> DecodeUtf16(std::string_view b, bool big) {
    if (b.size() < 2) return std::nullopt;
    const auto first = static_cast<char32_t>(Assemble(b, 2, big));
    if (first >= 0xDC00 && first <= 0xDFFF) return kInvalid;
    if (first < 0xD800 || first > 0xDBFF) return first;
    if (b.size() < 4) return std::nullopt;
    const auto second = static_cast<char32_t>(Assemble(b.substr(2), 2, big));
    if (second < 0xDC00 || second > 0xDFFF) return kInvalid;
    // Each surrogate carries ten bits above the base 0x10000: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200, which is U+1F600.
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
}

/// The character a typed text names: one character, its code "U+hex", or both as
/// the rows show them (they must agree). Surrogates and codes past U+10FFFF are none.
std::optional<char32_t> ParseCharacter(std::string_view t) {
    std::optional<char32_t> code;
    // The last "U+" is taken, so that the code is found at the end of the text, after the
    // character. It must stand at the start or after a blank.
    const std::size_t plus =
        t.rfind("U+") != std::string_view::npos ? t.rfind("U+") : t.rfind("u+");
    if (plus != std::string_view::npos && (plus == 0 || t[plus - 1] == ' ')) {
        const std::string_view digits = t.substr(plus + 2);
        uint64_t v = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
        // If the digits do not form a code, t stays whole; it then has to pass as a single
        // character below, which "U+110000" does not.
        if (!digits.empty() && digits.size() <= 8 && r.ec == std::errc{} &&
            r.ptr == digits.data() + digits.size() && v <= 0x10FFFF) {
            code = static_cast<char32_t>(v);
            // What stands before the code is the character itself, or nothing. For "A U+0041" t
            // becomes "A"; for "U+000A" it becomes empty and the code alone counts.
            t = Trim(t.substr(0, plus));
        }
    }
    if (!t.empty()) {
        std::size_t used = 0;
        const std::optional<char32_t> c = DecodeUtf8(t, used);
        // used must cover all of t, which refuses two characters in a row. A code given as well
        // must name the same character, so "A U+0042" is refused.
        if (!c || *c == kInvalid || used != t.size() || (code && *code != *c)) return std::nullopt;
        code = c;
    }
    // DecodeUtf8 lets no surrogate through, but a code such as "U+D800" gets this far.
    if (!code || IsSurrogate(*code)) return std::nullopt;
    return code;
}

// ---- Times ----

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so that the leap day is the last day of its year and moves
    // no month behind it. January and February belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 falls in era -1, where plain division would give 0.
    // yoe is then within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // (153 * m + 2) / 5 gives the days before a month counted from March: 0, 31, 61 and so on.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the day count of 1970-01-01 from 0000-03-01. For
    // that date era is 4 and doe is 135080, so the result is 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct DateTime {
    int64_t year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The inverse of SecondsOf, by the same March-based years and 400-year eras as DaysFromCivil.
DateTime CivilOfSeconds(int64_t s) {
    int64_t days = s / 86400, rest = s % 86400;
    // Division rounds towards zero, so a time before 1970 borrows a day: -1 gives day -1 and rest
    // 86399, which is 1969-12-31T23:59:59.
    if (rest < 0) rest += 86400, --days;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365. Day 1460 of an era is the
    // first leap day: 1459 / 365 gives year 3, where 1460 / 365 would already give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    DateTime t;
    t.day = doy - (153 * mp + 2) / 5 + 1;
    t.month = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year they belong to.
    t.year = static_cast<int64_t>(yoe) + era * 400 + (t.month <= 2);
    t.hour = static_cast<unsigned>(rest / 3600);
    t.minute = static_cast<unsigned>(rest / 60 % 60);
    t.second = static_cast<unsigned>(rest % 60);
    return t;
}

int64_t SecondsOf(const DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// month must be 1 to 12, as it indexes the table. The callers test the month earlier in the same
// condition and rely on its short circuit.
unsigned DaysInMonth(int64_t year, unsigned month) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string TimeText(const DateTime& t, bool utc) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02u:%02u:%02u%s",
                  static_cast<long long>(t.year), t.month, t.day, t.hour, t.minute, t.second,
                  utc ? "Z" : "");
    return buf;
}

// Seconds since 1970 of the first and the last second of the years 1 to 9999.
const int64_t kFirstSecond = DaysFromCivil(1, 1, 1) * 86400;
// These limits keep the year within four digits, which is the form ParseTime reads.
const int64_t kLastSecond = DaysFromCivil(9999, 12, 31) * 86400 + 86399;

std::string UnixTimeText(int64_t s) {
    if (s < kFirstSecond || s > kLastSecond) return "out of range";
    return TimeText(CivilOfSeconds(s), true);
}

/// "YYYY-MM-DDThh:mm:ss" (a blank for the T), then "Z" exactly when utc; a real
/// date and time of the years 1 to 9999, or nothing.
std::optional<DateTime> ParseTime(std::string_view t, bool utc) {
    if (utc) {
        if (t.empty() || (t.back() != 'Z' && t.back() != 'z')) return std::nullopt;
        t.remove_suffix(1);
    }
    // The fixed length makes every index below valid, and must be tested before any of them is
    // used.
    if (t.size() != 19) return std::nullopt;
    auto field = [&](std::size_t at, std::size_t n) -> std::optional<unsigned> {
        unsigned v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            v = v * 10 + static_cast<unsigned>(t[i] - '0');
        }
        return v;
    };
    if (t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != 't' && t[10] != ' ') ||
        t[13] != ':' || t[16] != ':')
        return std::nullopt;
    const auto y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2),
               mi = field(14, 2), s = field(17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    // The order matters: DaysInMonth may only be asked once the month is known to be 1 to 12.
    if (*y < 1 || *mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo) || *h > 23 ||
        *mi > 59 || *s > 59)
        return std::nullopt;
    return DateTime{*y, *mo, *d, *h, *mi, *s};
}

/// The FAT date and time: the time in the low 16 bits, the date in the high 16.
std::string DosText(uint64_t v) {
    // The date holds the years since 1980 in 7 bits, the month in 4 and the day in 5; the time
    // holds hours in 5 bits, minutes in 6 and half seconds in 5. 0x00210000 has date 0x21 and time
    // 0, so it is 1980-01-01T00:00:00.
    const auto time = static_cast<unsigned>(v & 0xFFFF), date = static_cast<unsigned>(v >> 16);
    DateTime t{1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F,
               time >> 11,         (time >> 5) & 0x3F, (time & 0x1F) * 2};
    // The fields can hold more than a date can: the month reaches 15 and the seconds 62. Four zero
    // bytes have month 0 and are invalid as well.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return "invalid";
    return TimeText(t, false);
}

// ---- The refusals ----

std::string Takes(InspectorRow row, const std::string& what) {
    // The row number indexes the names, so their order must match the enum.
    return std::string(InspectorRowNames()[static_cast<std::size_t>(row)]) + " takes " + what + ".";
}

template <class F>
std::string FloatRange() {
    const std::string max = FloatText(std::numeric_limits<F>::max());
    return "a number from -" + max + " to " + max + ", inf, -inf or nan";
}

const char* const kCharacterRange =
    "one character, or its code from U+0000 to U+10FFFF (U+D800 to U+DFFF are no characters)";

}  // namespace

const std::array<std::string_view, kInspectorRows>& InspectorRowNames() {
    static const std::array<std::string_view, kInspectorRows> names = {
        "Binary",
        "Octal",
        "Signed 8-bit",
        "Unsigned 8-bit",
        "Signed 16-bit",
        "Unsigned 16-bit",
        "Signed 32-bit",
        "Unsigned 32-bit",
        "Signed 64-bit",
        "Unsigned 64-bit",
        "Float 32-bit",
        "Float 64-bit",
        "UTF-8",
        "UTF-16",
        "Unix time 32-bit",
        "Unix time 64-bit",
        "DOS date and time",
    };
    return names;
}

// Each row starts as an empty string and is filled only when there are enough bytes, so a short
// input needs no further handling. Bytes past those a row needs are ignored.
std::array<std::string, kInspectorRows> DecodeRows(std::string_view bytes, bool big) {
    std::array<std::string, kInspectorRows> rows;
    auto at = [&rows](InspectorRow r) -> std::string& { return rows[static_cast<std::size_t>(r)]; };
    const std::size_t have = bytes.size();
    if (have >= 1) {
        const auto b = static_cast<unsigned char>(bytes[0]);
        at(InspectorRow::Binary) = ByteDigits(b, 2, 8);
        at(InspectorRow::Octal) = ByteDigits(b, 8, 3);
    }
    // Pairs in order of size: entry i is 1 << i bytes wide, and the loop below relies on it.
    const InspectorRow integers[][2] = {{InspectorRow::Signed8, InspectorRow::Unsigned8},
                                        {InspectorRow::Signed16, InspectorRow::Unsigned16},
                                        {InspectorRow::Signed32, InspectorRow::Unsigned32},
                                        {InspectorRow::Signed64, InspectorRow::Unsigned64}};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t n = std::size_t{1} << i;
        // The sizes only grow, so once one does not fit, the later ones do not either.
        if (have < n) break;
        const uint64_t v = Assemble(bytes, n, big);
        at(integers[i][0]) = std::to_string(SignExtend(v, n));
        at(integers[i][1]) = std::to_string(v);
    }
    if (have >= 4) {
        const uint64_t v = Assemble(bytes, 4, big);
        at(InspectorRow::Float32) = FloatText(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
        // The 32-bit time is signed, so FF FF FF FF is one second before 1970. The DOS row reads
        // the same pattern as unsigned fields.
        at(InspectorRow::UnixTime32) = UnixTimeText(SignExtend(v, 4));
        at(InspectorRow::DosDateTime) = DosText(v);
    }
    if (have >= 8) {
        const uint64_t v = Assemble(bytes, 8, big);
        at(InspectorRow::Float64) = FloatText(std::bit_cast<double>(v));
        at(InspectorRow::UnixTime64) = UnixTimeText(static_cast<int64_t>(v));
    }
    std::size_t used = 0;
    at(InspectorRow::Utf8) = CharacterText(DecodeUtf8(bytes, used));
    at(InspectorRow::Utf16) = CharacterText(DecodeUtf16(bytes, big));
    return rows;
}

// Exactly one member of the result is filled: bytes on success, error on refusal.
Encoded EncodeRow(InspectorRow row, std::string_view typed, bool big) {
    using R = InspectorRow;
    const std::string_view t = Trim(typed);
    auto bytes = [](std::string b) { return Encoded{std::move(b), {}}; };
    auto refuse = [row](const std::string& what) { return Encoded{{}, Takes(row, what)}; };

    switch (row) {
        case InspectorRow::Binary:
        case InspectorRow::Octal: {
            const bool binary = row == InspectorRow::Binary;
            const auto v = ParseByteDigits(t, binary ? 2 : 8, binary ? 8 : 3);
            if (!v)
                return refuse(binary ? "1 to 8 binary digits, 0 to 11111111"
                                     : "1 to 3 octal digits, 0 to 377");
            return bytes(std::string(1, static_cast<char>(*v)));
        }
        case InspectorRow::Signed8:
        case InspectorRow::Signed16:
        case InspectorRow::Signed32:
        case InspectorRow::Signed64:
        case InspectorRow::Unsigned8:
        case InspectorRow::Unsigned16:
        case InspectorRow::Unsigned32:
        case InspectorRow::Unsigned64: {
            // The rows go signed, unsigned, from 8 to 64 bits.
            const auto index = static_cast<std::size_t>(row) - static_cast<std::size_t>(R::Signed8);
            // Unsigned32 is five places after Signed8: 5 / 2 is 2, so n is 4 bytes, and the odd
            // index makes it unsigned.
            const std::size_t n = std::size_t{1} << (index / 2);
            const bool isSigned = index % 2 == 0;
            const int bits = static_cast<int>(8 * n);
            std::string range;
            std::optional<uint64_t> raw;
            if (isSigned) {
                // Worked out in unsigned arithmetic, so that 64 bits do not overflow; least then
                // follows from most. For 8 bits they are 127 and -128.
                const auto most = static_cast<int64_t>((uint64_t{1} << (bits - 1)) - 1);
                const int64_t least = -most - 1;
                if (const auto v = ParseWhole<int64_t>(t); v && *v >= least && *v <= most)
                    raw = static_cast<uint64_t>(*v);
                range = std::to_string(least) + " to " + std::to_string(most);
            } else {
                // Shifting a 64-bit value by 64 is undefined, hence the separate case.
                const uint64_t most = bits == 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
                if (const auto v = ParseWhole<uint64_t>(t); v && *v <= most) raw = *v;
                range = "0 to " + std::to_string(most);
            }
            if (!raw) return refuse("a whole number from " + range);
            return bytes(Disassemble(*raw, n, big));
        }
        case InspectorRow::Float32: {
            const auto v = ParseFloat<float>(t);
            if (!v) return refuse(FloatRange<float>());
            return bytes(Disassemble(std::bit_cast<std::uint32_t>(*v), 4, big));
        }
        case InspectorRow::Float64: {
            const auto v = ParseFloat<double>(t);
            if (!v) return refuse(FloatRange<double>());
            return bytes(Disassemble(std::bit_cast<uint64_t>(*v), 8, big));
        }
        case InspectorRow::Utf8:
        case InspectorRow::Utf16: {
            const auto c = ParseCharacter(t);
            if (!c) return refuse(kCharacterRange);
            if (row == InspectorRow::Utf8) return bytes(Utf8Of(*c));
            if (*c < 0x10000) return bytes(Disassemble(*c, 2, big));
            // Splits the code into a high and a low surrogate of ten bits each: U+1F600 leaves
            // 0xF600, which gives D83D and DE00. The high unit comes first in either byte order;
            // only the bytes within a unit swap.
            const char32_t v = *c - 0x10000;
            return bytes(Disassemble(0xD800 + (v >> 10), 2, big) +
                         Disassemble(0xDC00 + (v & 0x3FF), 2, big));
        }
        case InspectorRow::UnixTime32:
        case InspectorRow::UnixTime64: {
            const bool narrow = row == InspectorRow::UnixTime32;
            // The narrow row is bounded by its 32 bits, the wide one by the years that can be
            // written.
            const int64_t first = narrow ? INT32_MIN : kFirstSecond;
            const int64_t last = narrow ? INT32_MAX : kLastSecond;
            const auto time = ParseTime(t, true);
            // Only meaningful when time is set; the condition below tests that first.
            const int64_t s = time ? SecondsOf(*time) : 0;
            if (!time || s < first || s > last)
                return refuse("a time from " + UnixTimeText(first) + " to " + UnixTimeText(last) +
                              ", written as YYYY-MM-DDThh:mm:ssZ");
            return bytes(Disassemble(static_cast<uint64_t>(s), narrow ? 4 : 8, big));
        }
        case InspectorRow::DosDateTime: {
            const auto time = ParseTime(t, false);
            // Seven bits of years end at 1980 + 127 = 2107. Odd seconds are refused instead of
            // rounded, because the field counts in twos.
            if (!time || time->year < 1980 || time->year > 2107 || time->second % 2 != 0)
                return refuse(
                    "a time from 1980-01-01T00:00:00 to 2107-12-31T23:59:58 in steps of 2 "
                    "seconds, written as YYYY-MM-DDThh:mm:ss");
            const auto date =
                static_cast<uint64_t>(((time->year - 1980) << 9) | (time->month << 5) | time->day);
            // 23:59:58 packs as 0xB800 | 0x760 | 0x1D, which is 0xBF7D.
            const uint64_t clock = (time->hour << 11) | (time->minute << 5) | (time->second / 2);
            return bytes(Disassemble((date << 16) | clock, 4, big));
        }
    }
    return refuse("no value");
}

}  // namespace vt::cursor

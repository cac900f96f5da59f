#pragma once
// The number and text formats of every box, the grid and the title line, and the
// readers that turn typed text back into numbers. Pure functions, no state.
// Texts are UTF-8; the character rules (junk, quotes) compare Windows-1252 codes,
// and a character outside that page counts as an ordinary, non-junk character.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::convert {

/// The greater of a and b (a when they are equal).
std::int64_t MaxOf(std::int64_t a, std::int64_t b);
/// The smaller of a and b (a when they are equal).
std::int64_t MinOf(std::int64_t a, std::int64_t b);
/// The greater of a and b (a unless b is strictly greater).
double MaxOf(double a, double b);
/// The smaller of a and b (a unless b is strictly smaller).
double MinOf(double a, double b);

/// Upper-case hexadecimal digits of v, at least two ("0A", "FF", "12C"); a negative
/// v gives its 64-bit two's complement digits.
std::string Hex2(std::int64_t v);

/// Upper-case hexadecimal digits of v padded with zeros to eight; values above
/// FFFFFFFF keep all their digits, negative ones give 64-bit two's complement.
std::string Hex8(std::int64_t v);

/// How many hexadecimal digits every offset of a file of fileLength bytes is shown
/// with: eight while its last offset fits in eight (FFFFFFFF), then as many as the
/// last offset needs. Every box, the grid and the title ask this one rule.
int OffsetDigits(std::int64_t fileLength);

/// Upper-case hexadecimal digits of v padded with zeros to digits; a value that
/// needs more keeps all of them.
std::string HexOffset(std::int64_t v, int digits);

/// The value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);

/// Reads the leading hexadecimal digits of text after TrimJunk; no digits read as
/// 0. Never negative: values past INT64_MAX (more than 16 significant digits, or
/// 16 with the top bit set) saturate at INT64_MAX. Callers bound the result.
std::int64_t HexVal(std::string_view text);

/// HexVal, and whether the digits were past INT64_MAX (value then saturated there).
struct HexReading {
    std::int64_t value = 0;
    bool saturated = false;
};
HexReading HexValExact(std::string_view text);

/// False for an empty text; otherwise true when every character left by TrimJunk
/// is a decimal digit (or A-F in either case when hexAllowed). Trimmed to nothing
/// counts as true.
bool IsDigits(std::string_view text, bool hexAllowed = false);

/// Removes junk characters (codes below 38 or above 165) from both ends, one from
/// each end per pass, both ends tested before the pass removes anything; a text
/// of at most one character is returned unchanged. Inner characters stay.
std::string TrimJunk(std::string_view text);

/// Decimal text of v with "." before every group of three digits ("1.234.567").
/// Negative values are grouped over the whole text, sign included.
std::string DottedNumber(std::int64_t v);

/// v as a caption or label joins a number: decimal after one space (" 16").
std::string SpacedNumber(std::int64_t v);

/// A size for the title line: above 1 TiB, 1 GiB, 1 MiB or 1 KiB (strictly) the size
/// in that unit rounded half-even to two decimals, shortest form, with " GB", " MB",
/// " KB" (" TB" for the largest files); otherwise the plain number with " Bytes".
std::string SizeText(std::int64_t size, char decimalSeparator = '.');

/// For a text longer than two characters, removes one leading and then one
/// trailing character whose code is code; shorter texts are returned unchanged.
std::string StripQuotes(std::string_view text, int code = 34);

/// Reads a decimal box: every "." is removed, then the text is read as
/// LeadingNumber ("1.048.576" reads 1048576).
double DecimalVal(std::string_view text);

/// A number read exactly from text in the grammar of LeadingNumber: sign, whole part
/// and what the fraction left over. Whole parts past INT64_MAX saturate there.
struct ExactNumber {
    bool negative = false;
    std::int64_t whole = 0;
    /// The whole part was past INT64_MAX (whole holds INT64_MAX then).
    bool saturated = false;
    /// The fraction against one half: none, below, exactly or above it.
    enum class Fraction { None, BelowHalf, Half, AboveHalf } fraction = Fraction::None;

    /// Rounded half to even, negative values included (saturating at the int64 range).
    std::int64_t Rounded() const;
    /// Whole and not negative (a "-0" counts as 0).
    bool IsWholeNonNegative() const;
};

/// Reads text as LeadingNumber does, but exactly: no double on the way, so every
/// value up to INT64_MAX comes back as typed.
ExactNumber LeadingExact(std::string_view text);

/// Reads a decimal box exactly: every "." removed, then LeadingExact.
ExactNumber DecimalExact(std::string_view text);

/// Reads the leading number of text the way BASIC's Val does: blanks, tabs and
/// line feeds anywhere are ignored; an optional sign, digits with one optional
/// ".", and an optional exponent "E"/"e" with sign; reading stops at the first
/// character that cannot continue it; no number reads as 0. Too large gives
/// an infinity of the right sign.
double LeadingNumber(std::string_view text);

/// v rounded to a whole number, halves to the even neighbour; saturates at the
/// int64 range; NaN gives 0.
std::int64_t RoundHalfEven(double v);

/// True when v written as a decimal text (15 significant digits, as the boxes
/// write numbers) is digits alone: whole, not negative and below 1E15.
bool IsWholeNonNegative(double v);

}  // namespace vt::convert

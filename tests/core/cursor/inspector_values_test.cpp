/*
 * Checks both directions between a file's bytes and the texts of the inspector's rows. DecodeRows
 * turns a byte string and a byte order into one text per row, and EncodeRow turns one row's text
 * back into bytes or an error message. The tables write bytes as hexadecimal text, which bytesOf
 * converts, and the tests index the resulting rows by the InspectorRow enumerators. The table of
 * known byte strings serves twice: for checking decoded texts directly, and as part of the input
 * of a round trip through both functions.
 */
#include "cursor/inspector_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt::cursor {
namespace {

using R = InspectorRow;

/// Bytes from hexadecimal pairs, "01 ff".
std::string bytesOf(std::string_view hex) {
    // The result may hold zero bytes, so it is built by appending and its length is that of the
    // pairs: "00 80" gives 2 bytes.
    std::string out;
    // Steps by 3, two digits and one separator, so exactly one space must stand between pairs. "01
    // ff" is read at 0 and 3; the last pair needs no separator, and an empty text gives no bytes.
    for (std::size_t i = 0; i < hex.size(); i += 3)
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    // std::stoi throws when a pair does not begin with a number, so a mistyped table entry ends
    // the test with an exception. It stops quietly at a bad second digit, however: "1g" would
    // become the byte 1.
    return out;
}

// Uses the enumerator's value as the index, so InspectorRow must number its rows from 0 in the
// order of the array. The result refers into the array passed in: keep that array in a variable
// while the reference is used.
const std::string& row(const std::array<std::string, kInspectorRows>& rows, R r) {
    return rows[static_cast<std::size_t>(r)];
}

// Ties three things together: the names, their order and the numbering of the enumerators. A row
// added, removed or moved has to be changed here as well.
TEST(InspectorValues, RowNamesInTheTableOrder) {
    const std::vector<std::string_view> want = {"Binary",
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
                                                "DOS date and time"};
    const auto& names = InspectorRowNames();
    // Comparing whole vectors checks the number of names as well as their order.
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), want);
    // The last enumerator must index the last name, entry 16 of 17. An enumerator inserted without
    // its name would shift this index.
    EXPECT_EQ(names[static_cast<std::size_t>(R::DosDateTime)], "DOS date and time");
}

/// One row of one byte string in one byte order.
struct Case {
    // Hexadecimal pairs for bytesOf. They are the input where a test decodes and the exact
    // expected output where it encodes.
    const char* bytes;
    // True reads the first byte as the most significant: "34 12" is 0x3412 = 13330 then, and
    // 0x1234 = 4660 otherwise. One-byte rows and UTF-8 give the same text either way.
    bool big;
    R row;
    // The text the row shows, or the text typed into it. When decoding, an empty text means that
    // the bytes end before the value does, while "invalid" and "out of range" mean that the bytes
    // are there but give no value.
    const char* text;
};

// Known byte strings read in both orders: the limits of every width, negative
// numbers, floats' special values, invalid and surrogate sequences, times before
// 1970 and past 2038, impossible DOS dates and times.
const Case kCases[] = {
    {"00", false, R::Binary, "00000000"},
    {"a5", false, R::Binary, "10100101"},
    {"ff", true, R::Octal, "377"},
    {"08", false, R::Octal, "010"},
    {"80", false, R::Signed8, "-128"},
    {"7f", false, R::Signed8, "127"},
    {"ff", false, R::Signed8, "-1"},
    {"ff", false, R::Unsigned8, "255"},
    {"00 80", false, R::Signed16, "-32768"},
    {"00 80", true, R::Signed16, "128"},
    {"ff 7f", false, R::Signed16, "32767"},
    {"34 12", false, R::Unsigned16, "4660"},
    {"34 12", true, R::Unsigned16, "13330"},
    {"00 00 00 80", false, R::Signed32, "-2147483648"},
    {"80 00 00 00", true, R::Signed32, "-2147483648"},
    {"ff ff ff ff", false, R::Unsigned32, "4294967295"},
    {"00 00 00 00 00 00 00 80", false, R::Signed64, "-9223372036854775808"},
    {"7f ff ff ff ff ff ff ff", true, R::Signed64, "9223372036854775807"},
    {"ff ff ff ff ff ff ff ff", false, R::Signed64, "-1"},
    {"ff ff ff ff ff ff ff ff", true, R::Unsigned64, "18446744073709551615"},
    {"01 00 00 00 00 00 00 00", true, R::Unsigned64, "72057594037927936"},
    // Floats: the shortest text that reads back, and the special values.
    {"00 00 80 3f", false, R::Float32, "1"},
    {"3f 80 00 00", true, R::Float32, "1"},
    {"cd cc cc 3d", false, R::Float32, "0.1"},
    {"00 00 80 7f", false, R::Float32, "inf"},
    {"ff 80 00 00", true, R::Float32, "-inf"},
    {"00 00 c0 7f", false, R::Float32, "nan"},
    {"ff ff ff ff", false, R::Float32, "nan"},
    {"00 00 00 80", false, R::Float32, "-0"},
    {"01 00 00 00", false, R::Float32, "1e-45"},
    {"ff ff 7f 7f", false, R::Float32, "3.4028235e+38"},
    {"9a 99 99 99 99 99 b9 3f", false, R::Float64, "0.1"},
    {"3f b9 99 99 99 99 99 9a", true, R::Float64, "0.1"},
    {"00 00 00 00 00 00 f0 ff", false, R::Float64, "-inf"},
    {"7f f8 00 00 00 00 00 01", true, R::Float64, "nan"},
    {"00 00 00 00 00 00 59 c0", false, R::Float64, "-100"},
    // UTF-8: one to four bytes; stray, overlong, surrogate and too large sequences.
    {"41", false, R::Utf8, "A U+0041"},
    {"0a", false, R::Utf8, "U+000A"},
    {"c3 a9", false, R::Utf8, "\xc3\xa9 U+00E9"},
    {"e2 82 ac", true, R::Utf8, "\xe2\x82\xac U+20AC"},
    {"f0 9f 98 80", false, R::Utf8, "\xf0\x9f\x98\x80 U+1F600"},
    {"80", false, R::Utf8, "invalid"},
    {"c0 80", false, R::Utf8, "invalid"},
    {"e0 80 80", false, R::Utf8, "invalid"},
    {"ed a0 80", false, R::Utf8, "invalid"},
    {"f4 90 80 80", false, R::Utf8, "invalid"},
    {"f8 80 80 80", false, R::Utf8, "invalid"},
    {"c3 41", false, R::Utf8, "invalid"},
    {"e2 82", false, R::Utf8, ""},  // the file ends inside the sequence
    // UTF-16 in either order; lone and reversed surrogates.
    {"41 00", false, R::Utf16, "A U+0041"},
    {"00 41", true, R::Utf16, "A U+0041"},
    {"3d d8 00 de", false, R::Utf16, "\xf0\x9f\x98\x80 U+1F600"},
    {"d8 3d de 00", true, R::Utf16, "\xf0\x9f\x98\x80 U+1F600"},
    {"00 de 3d d8", false, R::Utf16, "invalid"},
    {"3d d8 41 00", false, R::Utf16, "invalid"},
    {"3d d8", false, R::Utf16, ""},
    // Unix times: the epoch, before it, the 32-bit limits, past 2038, out of range.
    {"00 00 00 00", false, R::UnixTime32, "1970-01-01T00:00:00Z"},
    {"ff ff ff ff", false, R::UnixTime32, "1969-12-31T23:59:59Z"},
    {"00 00 00 80", false, R::UnixTime32, "1901-12-13T20:45:52Z"},
    {"7f ff ff ff", true, R::UnixTime32, "2038-01-19T03:14:07Z"},
    {"00 00 00 00 80 00 00 00", true, R::UnixTime64, "2038-01-19T03:14:08Z"},
    {"00 00 00 80 00 00 00 00", false, R::UnixTime64, "2038-01-19T03:14:08Z"},
    {"ff ff ff ff ff ff ff ff", true, R::UnixTime64, "1969-12-31T23:59:59Z"},
    {"ff ff ff ff ff ff ff 7f", false, R::UnixTime64, "out of range"},
    {"00 00 00 00 00 00 00 80", false, R::UnixTime64, "out of range"},
    {"7f 41 f4 ff 3a 00 00 00", false, R::UnixTime64, "9999-12-31T23:59:59Z"},
    {"00 00 00 3a ff f4 41 80", true, R::UnixTime64, "out of range"},
    {"ff ff ff f1 88 6e 09 00", true, R::UnixTime64, "0001-01-01T00:00:00Z"},
    {"ff ff ff f1 88 6e 08 ff", true, R::UnixTime64, "out of range"},
    {"00 00 00 00 00 0f 42 40", true, R::UnixTime64, "1970-01-12T13:46:40Z"},
    // DOS: time in the low 16 bits, date in the high 16, in the chosen order.
    {"00 00 21 00", false, R::DosDateTime, "1980-01-01T00:00:00"},
    {"00 21 00 00", true, R::DosDateTime, "1980-01-01T00:00:00"},
    {"7d bf 9f ff", false, R::DosDateTime, "2107-12-31T23:59:58"},
    {"ff 9f bf 7d", true, R::DosDateTime, "2107-12-31T23:59:58"},
    {"00 00 5d 28", false, R::DosDateTime, "2000-02-29T00:00:00"},
    {"00 00 5e 28", false, R::DosDateTime, "invalid"},  // 2000-02-30
    {"00 00 5d f0", false, R::DosDateTime, "invalid"},  // 2100-02-29: no leap year
    {"00 00 00 00", false, R::DosDateTime, "invalid"},  // day and month 0
    {"00 00 a1 01", false, R::DosDateTime, "invalid"},  // month 13
    {"00 c0 21 00", false, R::DosDateTime, "invalid"},  // hour 24
    {"80 07 21 00", false, R::DosDateTime, "invalid"},  // minute 60
    {"1e 00 21 00", false, R::DosDateTime, "invalid"},  // second 60
};

// Only the row named by each case is compared, not the other texts of the same bytes. As an
// example, "7d bf 9f ff" in little endian has the time 0xBF7D, whose bits give hour 23, minute 59
// and 29 steps of 2 seconds, so 58; the date 0xFF9F gives 1980 + 127 = 2107, month 12, day 31.
TEST(InspectorValues, DecodesKnownBytesInBothOrders) {
    for (const Case& c : kCases) {
        const auto rows = DecodeRows(bytesOf(c.bytes), c.big);
        // A mismatch does not stop the loop, so one run reports each failing case, with its row,
        // bytes and order.
        EXPECT_EQ(row(rows, c.row), c.text)
            << InspectorRowNames()[static_cast<std::size_t>(c.row)] << " of " << c.bytes
            << (c.big ? " big endian" : " little endian");
    }
}

TEST(InspectorValues, RowsThatNeedBytesPastTheEndAreEmpty) {
    // With no bytes at all even the one-byte rows are empty, rather than showing a zero.
    for (const std::string& text : DecodeRows("", false)) EXPECT_EQ(text, "");
    // Three bytes are enough for the 8-bit and 16-bit rows and for this UTF-8 sequence, but for no
    // row of 32 or 64 bits.
    const auto three = DecodeRows(bytesOf("e2 82 ac"), false);
    // The first two bytes, e2 82, read in little endian are 0x82E2 = 33506; the third is left
    // unused.
    EXPECT_EQ(row(three, R::Unsigned16), "33506");
    EXPECT_EQ(row(three, R::Utf8), "\xe2\x82\xac U+20AC");
    // Each row listed needs 4 or 8 bytes. It must stay empty instead of showing a value made from
    // the 3 bytes present.
    for (R r : {R::Signed32, R::Unsigned32, R::Float32, R::Signed64, R::Float64, R::UnixTime32,
                R::UnixTime64, R::DosDateTime})
        EXPECT_EQ(row(three, r), "") << static_cast<int>(r);
}

// Typed text may be looser than shown text: surrounding spaces, a plus sign, fewer binary digits
// than 8, a space in place of the T in a time. A character may be given as itself, as its code or
// as both. Numbers too small for a float are accepted and become zero with their sign kept, so
// "-1e-50" gives 00 00 00 80.
TEST(InspectorValues, TypedValuesBecomeTheirBytes) {
    // Here the bytes are what EncodeRow must return, in the order given by the flag. Their count
    // is the width of the row's value: "1970-01-01 00:02:08Z" is 128 seconds, 0x80, stored in 8
    // bytes.
    const Case cases[] = {
        {"05", false, R::Binary, "101"},
        {"ff", false, R::Octal, "377"},
        {"80", false, R::Signed8, "-128"},
        {"ff ff", false, R::Signed16, "-1"},
        {"12 34", true, R::Unsigned16, "4660"},
        {"34 12", false, R::Unsigned16, " +4660 "},
        {"00 00 00 80", false, R::Signed32, "-2147483648"},
        {"ff ff ff ff ff ff ff ff", true, R::Unsigned64, "18446744073709551615"},
        {"3f 80 00 00", true, R::Float32, "1"},
        {"00 00 80 ff", false, R::Float32, "-inf"},
        {"00 00 00 00", false, R::Float32, "1e-50"},  // below the least subnormal
        {"00 00 00 80", false, R::Float32, "-1e-50"},
        {"00 00 00 00 00 00 00 80", false, R::Float64, "-1e-400"},
        {"7f f8 00 00 00 00 00 00", true, R::Float64, "nan"},
        {"c3 a9", false, R::Utf8, "\xc3\xa9"},
        {"c3 a9", false, R::Utf8, "U+00E9"},
        {"c3 a9", false, R::Utf8, "\xc3\xa9 U+00E9"},
        {"20", false, R::Utf8, "U+0020"},
        {"d8 3d de 00", true, R::Utf16, "U+1F600"},
        {"ac 20", false, R::Utf16, "\xe2\x82\xac"},
        {"80 00 00 00 00 00 00 00", false, R::UnixTime64, "1970-01-01 00:02:08Z"},
        {"00 00 21 00", false, R::DosDateTime, "1980-01-01T00:00:00"},
    };
    for (const Case& c : cases) {
        const Encoded e = EncodeRow(c.row, c.text, c.big);
        // An empty error is the sign that the text was accepted.
        EXPECT_EQ(e.error, "") << c.text;
        EXPECT_EQ(e.bytes, bytesOf(c.bytes)) << c.text;
    }
}

// Compares texts and not bytes, because several byte strings can show the same text: 00 00 c0 7f
// and ff ff ff ff both show "nan" in little endian, and typing "nan" can bring back only one of
// them.
TEST(InspectorValues, EveryTextShownReadsBackToItself) {
    // Every known byte string, and pseudo-random ones (fixed seed) in both orders:
    // what a row shows, typed back into it, gives bytes that show the same text.
    std::vector<std::pair<std::string, bool>> inputs;
    // These inputs are 1 to 8 bytes long, so they also bring in limits and special values that
    // random bytes would rarely hit.
    for (const Case& c : kCases) inputs.emplace_back(bytesOf(c.bytes), c.big);
    // A constant start makes each run test the same inputs, so a failure can be repeated.
    std::uint64_t seed = 0x9E3779B97F4A7C15;
    for (int i = 0; i < 2000; ++i) {
        std::string b(8, '\0');
        for (char& ch : b) {
            // A linear congruential step; the unsigned arithmetic wraps modulo 2^64 by definition.
            // The byte is taken from the top, since the low bits of such a generator repeat after
            // short periods: the lowest one merely alternates.
            seed = seed * 6364136223846793005 + 1442695040888963407;
            ch = static_cast<char>(seed >> 56);
        }
        // Eight bytes fill the widest rows. Even indices are read as big endian and odd ones as
        // little endian, 1000 inputs each.
        inputs.emplace_back(b, i % 2 == 0);
    }
    int checked = 0;
    for (const auto& [bytes, big] : inputs) {
        const auto rows = DecodeRows(bytes, big);
        for (std::size_t r = 0; r < kInspectorRows; ++r) {
            const std::string& text = rows[r];
            // These texts report that there is no value, so they cannot be typed back; the UTF-8
            // row, for one, refuses "invalid".
            if (text.empty() || text == "invalid" || text == "out of range") continue;
            const Encoded e = EncodeRow(static_cast<R>(r), text, big);
            // Stops the whole test at the first refusal, because there would be no bytes to decode
            // in the next step.
            ASSERT_EQ(e.error, "") << InspectorRowNames()[r] << " " << text;
            // The encoded bytes cover just this row's value, so only entry r is looked at. From
            // the one byte of an 8-bit row, the wider rows would come out empty.
            EXPECT_EQ(DecodeRows(e.bytes, big)[r], text) << InspectorRowNames()[r];
            ++checked;
        }
    }
    // Guards against a loop that skips nearly everything and passes. The 12 number rows and the
    // 32-bit Unix time show a value for any 8 bytes, which makes 2000 * 13 = 26000 checks; the
    // character and date rows and the known byte strings must bring the total above 28000.
    EXPECT_GT(checked, 2000 * 14);
}

// Compares the messages in full, so a change of their wording or of a limit's format has to be
// made here too. Many texts lie just past a limit, such as 4294967296 = 2^32 for an unsigned
// 32-bit row. Others are malformed: a time without its Z, a February 29 in 2023, an odd second in
// a DOS time, or a character whose code beside it belongs to another.
TEST(InspectorValues, ValuesOutOfRangeAreRefusedNamingTheRange) {
    struct Refusal {
        R row;
        const char* text;
        const char* error;
    };
    const Refusal refusals[] = {
        {R::Binary, "100000000", "Binary takes 1 to 8 binary digits, 0 to 11111111."},
        {R::Binary, "2", "Binary takes 1 to 8 binary digits, 0 to 11111111."},
        {R::Octal, "400", "Octal takes 1 to 3 octal digits, 0 to 377."},
        {R::Signed8, "128", "Signed 8-bit takes a whole number from -128 to 127."},
        {R::Signed8, "-129", "Signed 8-bit takes a whole number from -128 to 127."},
        {R::Unsigned8, "-1", "Unsigned 8-bit takes a whole number from 0 to 255."},
        {R::Signed16, "1.5", "Signed 16-bit takes a whole number from -32768 to 32767."},
        {R::Unsigned32, "4294967296", "Unsigned 32-bit takes a whole number from 0 to 4294967295."},
        {R::Signed64, "9223372036854775808",
         "Signed 64-bit takes a whole number from -9223372036854775808 to 9223372036854775807."},
        {R::Unsigned64, "18446744073709551616",
         "Unsigned 64-bit takes a whole number from 0 to 18446744073709551615."},
        {R::Unsigned64, "", "Unsigned 64-bit takes a whole number from 0 to 18446744073709551615."},
        {R::Float32, "1e39",
         "Float 32-bit takes a number from -3.4028235e+38 to 3.4028235e+38, inf, -inf or nan."},
        {R::Float64, "0x10",
         "Float 64-bit takes a number from -1.7976931348623157e+308 to 1.7976931348623157e+308, "
         "inf, -inf or nan."},
        {R::Float64, "-1e309",
         "Float 64-bit takes a number from -1.7976931348623157e+308 to 1.7976931348623157e+308, "
         "inf, -inf or nan."},
        {R::Utf8, "invalid",
         "UTF-8 takes one character, or its code from U+0000 to U+10FFFF (U+D800 to U+DFFF are "
         "no characters)."},
        {R::Utf8, "U+D800",
         "UTF-8 takes one character, or its code from U+0000 to U+10FFFF (U+D800 to U+DFFF are "
         "no characters)."},
        {R::Utf16, "U+110000",
         "UTF-16 takes one character, or its code from U+0000 to U+10FFFF (U+D800 to U+DFFF are "
         "no characters)."},
        {R::Utf16, "A U+0042",
         "UTF-16 takes one character, or its code from U+0000 to U+10FFFF (U+D800 to U+DFFF are "
         "no characters)."},
        {R::UnixTime32, "2038-01-19T03:14:08Z",
         "Unix time 32-bit takes a time from 1901-12-13T20:45:52Z to 2038-01-19T03:14:07Z, "
         "written as YYYY-MM-DDThh:mm:ssZ."},
        {R::UnixTime32, "1901-12-13T20:45:51Z",
         "Unix time 32-bit takes a time from 1901-12-13T20:45:52Z to 2038-01-19T03:14:07Z, "
         "written as YYYY-MM-DDThh:mm:ssZ."},
        {R::UnixTime64, "2023-02-29T00:00:00Z",
         "Unix time 64-bit takes a time from 0001-01-01T00:00:00Z to 9999-12-31T23:59:59Z, "
         "written as YYYY-MM-DDThh:mm:ssZ."},
        {R::UnixTime64, "2023-01-01T00:00:00",
         "Unix time 64-bit takes a time from 0001-01-01T00:00:00Z to 9999-12-31T23:59:59Z, "
         "written as YYYY-MM-DDThh:mm:ssZ."},
        {R::DosDateTime, "1979-12-31T23:59:58",
         "DOS date and time takes a time from 1980-01-01T00:00:00 to 2107-12-31T23:59:58 in "
         "steps of 2 seconds, written as YYYY-MM-DDThh:mm:ss."},
        {R::DosDateTime, "1980-01-01T00:00:01",
         "DOS date and time takes a time from 1980-01-01T00:00:00 to 2107-12-31T23:59:58 in "
         "steps of 2 seconds, written as YYYY-MM-DDThh:mm:ss."},
        {R::DosDateTime, "2108-01-01T00:00:00",
         "DOS date and time takes a time from 1980-01-01T00:00:00 to 2107-12-31T23:59:58 in "
         "steps of 2 seconds, written as YYYY-MM-DDThh:mm:ss."},
    };
    for (const Refusal& r : refusals) {
        // The byte order is fixed, as a refused text yields no bytes to put in order.
        const Encoded e = EncodeRow(r.row, r.text, false);
        EXPECT_EQ(e.error, r.error) << r.text;
        // A refusal must come without bytes, so a caller never receives a partial or clamped value
        // along with the error.
        EXPECT_EQ(e.bytes, "") << r.text;
    }
}

}  // namespace
}  // namespace vt::cursor

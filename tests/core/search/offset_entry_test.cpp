// What the Go to Offset box reads, and what it refuses.

#include "search/offset_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vt::search {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(OffsetEntry, ReadsEveryFormRelativeToTheShowWindowWhenSigned) {
    const std::int64_t start = 4096, length = 10'000'000'000;
    const struct {
        const char* text;
        std::int64_t want;
    } cases[] = {
        {"4294967297", 4294967297},
        {"4.294.967.297", 4294967297},
        {"1000.000", 1000000},  // the first group as typed, then groups of three
        {"  0  ", 0},
        {"0x100000001", 0x100000001},
        {"0X1f", 31},
        {"100000001h", 0x100000001},
        {"ffH", 255},
        {"1e5h", 0x1E5},  // an "e" is a hexadecimal digit there, no exponent
        {"+512", start + 512},
        {"-0x1000", 0},
        {"- 4097", -1},  // past the start: bounded by the caller, as Dstart bounds it
        {"+10h", start + 16},
        {"50%", 5'000'000'000},
        {"12.5%", 1'250'000'000},
        {"0.0000001%", 10},
        {"33.3333333%", 3'333'333'330},
        {"100%", length},
        {"100.000%", length},
        {"0%", 0},
        {"+1%", start + 100'000'000},
        {"99999999999999999999", kMax},  // saturates, as the position boxes do
        {"0xFFFFFFFFFFFFFFFFFF", kMax},
        {"+9223372036854775807", kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const OffsetEntry e = ReadOffsetEntry(c.text, start, length);
        EXPECT_TRUE(e.ok) << e.message;
        EXPECT_EQ(e.start, c.want);
    }
    // A per cent of a length that is not a multiple of the divisor, exactly.
    EXPECT_EQ(ReadOffsetEntry("50%", 0, 1001).start, 500);
    EXPECT_EQ(ReadOffsetEntry("12.5%", 0, kMax).start,
              kMax / 1000 * 125 + kMax % 1000 * 125 / 1000);
}

TEST(OffsetEntry, RefusesWhatIsNoOffsetAndNamesTheText) {
    for (const char* text :
         {"",    "   ", "1.5",  "1.00",   "1..000", ".000",  "1000.",  "1e5",
          "1E5", "0x",  "h",    "0x10h",  "0xG",    "12 34", "4G",     "+",
          "-%",  "%",   "150%", "100.5%", "12.%",   ".5%",   "1.2.3%", "12.34567891%",
          "--5", "+-5", "5+",   "0x-5",   "five"}) {
        SCOPED_TRACE(text);
        const OffsetEntry e = ReadOffsetEntry(text, 100, 1000);
        EXPECT_FALSE(e.ok);
        EXPECT_NE(e.message.find("0x100000001 or 100000001h"), std::string::npos) << e.message;
        if (*text != '\0' && std::string(text) != "   ") {
            const std::string said = std::string(1, '"').append(text).append("\" is not an offset");
            EXPECT_EQ(e.message.rfind(said, 0), 0u) << e.message;
        }
    }
    EXPECT_EQ(ReadOffsetEntry("", 0, 0).message.rfind("No offset was typed", 0), 0u);
}

}  // namespace
}  // namespace vt::search

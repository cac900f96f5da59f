/*
 * Checks how the names of numbered parts are derived from a single name. Two rules return a
 * Naming: its fault says why a name cannot be numbered, and its names gives the name of part i,
 * counted from 0, by writing start + i into a digit field of fixed width. PartNumberField puts
 * that field at the first digit of the file name, while TrailingNumberField wants a run of digits
 * at the very end. Where no field is found, ".000" is appended unless the second argument is
 * false, which gives NoDigit instead.
 */
#include "splitjoin/part_naming.h"

#include <gtest/gtest.h>

namespace vt::splitjoin {
namespace {

// The field is the three characters from the first digit on, whatever they are. In "part5x.bin"
// these are "5x.", so 005 overwrites the dot as well and "part005bin" results.
TEST(PartNaming, TheFirstTwoPartsOfEachBaseName) {
    const struct {
        const char* base;
        const char* first;
        const char* second;
    } cases[] = {
        {"/d/abab000abab.bab", "/d/abab000abab.bab", "/d/abab001abab.bab"},
        {"/d/abab017.bab", "/d/abab017.bab", "/d/abab018.bab"},
        {"/d/000abab.bab", "/d/000abab.bab", "/d/001abab.bab"},
        {"/d/abab.000", "/d/abab.000", "/d/abab.001"},
        {"/d/Basename.000", "/d/Basename.000", "/d/Basename.001"},
        {"/d/abab.bab", "/d/abab.bab.000", "/d/abab.bab.001"},
        {"/d/part5x.bin", "/d/part005bin", "/d/part006bin"},
        // The only digit last is not a field: ".000" is appended.
        {"/d/file5", "/d/file5.000", "/d/file5.001"},
        {"x", "x.000", "x.001"},
        // Digits in the folder never start the field.
        {"/disk2/backup 2024/movie.iso", "/disk2/backup 2024/movie.iso.000",
         "/disk2/backup 2024/movie.iso.001"},
        {"/v1/a.100", "/v1/a.100", "/v1/a.101"},
    };
    for (const auto& c : cases) {
        const Naming n = PartNumberField(c.base);
        ASSERT_EQ(n.fault, NamingFault::None) << c.base;
        EXPECT_EQ(n.names.name(0), c.first) << c.base;
        EXPECT_EQ(n.names.name(1), c.second) << c.base;
    }
}

TEST(PartNaming, StartNumberCapacityAndTheLastNumber) {
    const Naming n = PartNumberField("/d/abab017.bab");
    EXPECT_EQ(n.names.start, 17);
    // The numbers 017 to 999 are left, 1000 - 17 = 983 names, so the last index is 982.
    EXPECT_EQ(n.names.capacity(), 983);
    EXPECT_EQ(n.names.name(982), "/d/abab999.bab");

    const Naming zero = PartNumberField("/d/Basename.000");
    EXPECT_EQ(zero.names.capacity(), 1000);  // 1000 parts fit, 1001 do not
    EXPECT_EQ(zero.names.name(999), "/d/Basename.999");
    EXPECT_EQ(PartNumberField("/d/part5x.bin").names.start, 5);
}

TEST(PartNaming, NamesTheRuleCannotNumber) {
    // From its first digit on the name has two characters, "1c", and the field needs three.
    // "ab123" has just enough.
    EXPECT_EQ(PartNumberField("/d/ab1c").fault, NamingFault::FieldCut);
    EXPECT_EQ(PartNumberField("/d/ab12").fault, NamingFault::FieldCut);
    EXPECT_EQ(PartNumberField("/d/ab123").fault, NamingFault::None);
    EXPECT_EQ(PartNumberField("/d/").fault, NamingFault::NoName);
    EXPECT_EQ(PartNumberField("").fault, NamingFault::NoName);
    // A join's single source: no field means no parts after it.
    EXPECT_EQ(PartNumberField("abab.bab", false).fault, NamingFault::NoDigit);
    EXPECT_EQ(PartNumberField("file5", false).fault, NamingFault::NoDigit);
    EXPECT_EQ(PartNumberField("a.001", false).names.name(1), "a.002");
}

// The command line numbers by the run of digits that ends the first part, whatever
// digits come before it, as split(1) does.
TEST(PartNaming, TheCommandLineNumbersByATrailingField) {
    // Capacity is ten to the field's width less the start: 0017 gives 10000 - 17 = 9983, and 123
    // gives 1000 - 123 = 877.
    const struct {
        const char* first;
        const char* part0;
        const char* part1;
        std::int64_t capacity;
    } cases[] = {
        {"/d/disk1.iso", "/d/disk1.iso.000", "/d/disk1.iso.001", 1000},
        {"/d/rand20.bin", "/d/rand20.bin.000", "/d/rand20.bin.001", 1000},
        {"/d/2024-backup.tar", "/d/2024-backup.tar.000", "/d/2024-backup.tar.001", 1000},
        {"/d/disk1.iso.000", "/d/disk1.iso.000", "/d/disk1.iso.001", 1000},
        {"/d/x.017", "/d/x.017", "/d/x.018", 983},
        {"/d/x.0017", "/d/x.0017", "/d/x.0018", 9983},
        {"/d/part5x.bin", "/d/part5x.bin.000", "/d/part5x.bin.001", 1000},
        {"/d/last99", "/d/last99.000", "/d/last99.001", 1000},  // two digits are no field
        {"/d/123", "/d/123", "/d/124", 877},
        {"/v2/backup 2024/img.iso", "/v2/backup 2024/img.iso.000", "/v2/backup 2024/img.iso.001",
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const Naming n = TrailingNumberField(c.first);
        ASSERT_EQ(n.fault, NamingFault::None);
        EXPECT_EQ(n.names.name(0), c.part0);
        EXPECT_EQ(n.names.name(1), c.part1);
        EXPECT_EQ(n.names.capacity(), c.capacity);
    }
    EXPECT_EQ(TrailingNumberField("/d/x.0017").names.name(9982), "/d/x.9999");
    // A run of the greatest allowed width still counts correctly: part 12 changes the last two
    // zeros and nothing else. One more digit is refused.
    const std::string widest = "/d/p." + std::string(kWidestField, '0');
    EXPECT_EQ(TrailingNumberField(widest).names.name(12),
              widest.substr(0, widest.size() - 2) + "12");
    EXPECT_EQ(TrailingNumberField(widest + "0").fault, NamingFault::FieldTooWide);
    EXPECT_EQ(TrailingNumberField("/d/").fault, NamingFault::NoName);
    // A join's first part: without a trailing field there are no parts after it.
    for (const char* none : {"disk1.iso", "part005bin", "x.01"})
        EXPECT_EQ(TrailingNumberField(none, false).fault, NamingFault::NoDigit) << none;
    EXPECT_EQ(TrailingNumberField("disk1.iso.000", false).names.name(1), "disk1.iso.001");
}

// Rounds up: 10 in parts of 3 makes three full parts and one of 1.
TEST(PartNaming, PartCountAddsOneForARemainder) {
    EXPECT_EQ(PartCount(10, 3), 4);
    EXPECT_EQ(PartCount(9, 3), 3);
    EXPECT_EQ(PartCount(1, 5), 1);
    EXPECT_EQ(PartCount(1000, 1), 1000);
}

}  // namespace
}  // namespace vt::splitjoin

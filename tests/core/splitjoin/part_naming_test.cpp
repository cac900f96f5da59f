/*
 * Fixes how a base name turns into numbered part names. PartNumberField looks for a three
 * character number field in the file name and returns either a fault or a names object, whose
 * name(i) writes the start number plus i into that field. The fault has to be checked before the
 * names are used.
 */
#include "splitjoin/part_naming.h"

#include <gtest/gtest.h>

namespace vt::splitjoin {
namespace {

// The field starts at the first digit of the file name and takes three characters, whatever they
// are. In part5x.bin it covers "5x.", which becomes 005 and gives part005bin.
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
    // Numbers end at 999, so a start of 17 leaves 1000 - 17 = 983 names. The last index is 982,
    // because 17 + 982 = 999.
    EXPECT_EQ(n.names.capacity(), 983);
    EXPECT_EQ(n.names.name(982), "/d/abab999.bab");

    const Naming zero = PartNumberField("/d/Basename.000");
    EXPECT_EQ(zero.names.capacity(), 1000);  // 1000 parts fit, 1001 do not
    EXPECT_EQ(zero.names.name(999), "/d/Basename.999");
    EXPECT_EQ(PartNumberField("/d/part5x.bin").names.start, 5);
}

TEST(PartNaming, NamesTheRuleCannotNumber) {
    // The field would start at the 1 with two characters left, one too few. ab123 just fits.
    EXPECT_EQ(PartNumberField("/d/ab1c").fault, NamingFault::FieldCut);
    EXPECT_EQ(PartNumberField("/d/ab12").fault, NamingFault::FieldCut);
    EXPECT_EQ(PartNumberField("/d/ab123").fault, NamingFault::None);
    EXPECT_EQ(PartNumberField("/d/").fault, NamingFault::NoName);
    EXPECT_EQ(PartNumberField("").fault, NamingFault::NoName);
    // A join's single source: no field means no parts after it.
    EXPECT_EQ(PartNumberField("abab.bab", false).fault, NamingFault::NoDigit);
    // With false no extension is appended, so file5, which a split would number as file5.000, has
    // no field here.
    EXPECT_EQ(PartNumberField("file5", false).fault, NamingFault::NoDigit);
    EXPECT_EQ(PartNumberField("a.001", false).names.name(1), "a.002");
}

TEST(PartNaming, PartCountAddsOneForARemainder) {
    // Three full parts hold 9 of the 10 bytes, and the last byte needs a fourth.
    EXPECT_EQ(PartCount(10, 3), 4);
    EXPECT_EQ(PartCount(9, 3), 3);
    EXPECT_EQ(PartCount(1, 5), 1);
    EXPECT_EQ(PartCount(1000, 1), 1000);
}

}  // namespace
}  // namespace vt::splitjoin

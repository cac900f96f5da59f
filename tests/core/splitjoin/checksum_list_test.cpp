// The checksum list a split writes: sha256sum -c itself accepts it for awkward
// names, and the reader takes what sha256sum writes and refuses what it would not.

#include "splitjoin/checksum_list.h"

#include "core/splitjoin/splitjoin_support.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using splitjoin::ChecksumLine;
using splitjoin::ParseChecksumList;
using Strings = std::vector<std::string>;

struct ChecksumListSplit : SplitJoinFixture {};

TEST_F(ChecksumListSplit, Sha256sumChecksTheListOfEveryKindOfName) {
    struct Case {
        std::string base, firstPart;
    };
    const std::vector<Case> cases = {
        {"my movie 000.avi", "my movie 000.avi"},
        {"back\\slash.000", "back\\slash.000"},
        {"new\nline.000", "new\nline.000"},
        {"carriage\rreturn.000", "carriage\rreturn.000"},
        {"ends in return\r.000", "ends in return\r.000"},
        {"plain", "plain.000"},  // no number field: ".000" is appended
        {"abab017.bab", "abab017.bab"},
    };
    const std::string bytes = seededBytes(2500, 4);
    open(bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        const std::string folder = tmp.file("case");
        fs::remove_all(folder);
        fs::create_directory(folder);
        st().CurrentDir = folder + "/";
        recordSplit(1000, c.base);
        confirm();
        EXPECT_EQ(messages(), Strings{"Split successfully completed"});
        const std::string list = c.firstPart + ".sha256";
        ASSERT_TRUE(fs::exists(folder + "/" + list));
        EXPECT_EQ(namesIn(folder).size(), 4u);
        fs::current_path(folder);
        EXPECT_EQ(runTool({"sha256sum", "-c", "--strict", "--quiet", list}), 0);
        fs::current_path(tmp.dir());
        // The reader gives back the names as they are on disk.
        const splitjoin::ChecksumList read = ParseChecksumList(readFile(folder + "/" + list));
        ASSERT_EQ(read.badLine, 0);
        ASSERT_EQ(read.entries.size(), 3u);
        EXPECT_EQ(read.entries[0].name, c.firstPart);
        for (const auto& e : read.entries) EXPECT_TRUE(fs::exists(folder + "/" + e.name));
    }
}

TEST(ChecksumList, ALineIsWhatSha256sumWrites) {
    const std::string d(64, 'a');
    EXPECT_EQ(ChecksumLine(d, "a.000"), d + "  a.000\n");
    EXPECT_EQ(ChecksumLine(d, "a\\b\nc\rd"), "\\" + d + "  a\\\\b\\nc\\rd\n");
}

TEST(ChecksumList, TheReaderTakesWhatSha256sumReads) {
    const std::string d(64, 'b'), upper(64, 'B');
    const auto list = ParseChecksumList(upper + " *bin.000\r\n" + "\\" + d + "  x\\\\y\\nz\n" + d +
                                        "  last without line end");
    ASSERT_EQ(list.badLine, 0);
    ASSERT_EQ(list.entries.size(), 3u);
    EXPECT_EQ(list.entries[0].digest, d);
    EXPECT_EQ(list.entries[0].name, "bin.000");
    EXPECT_EQ(list.entries[1].name, "x\\y\nz");
    EXPECT_EQ(list.entries[2].name, "last without line end");

    // Empty lines are passed over, as sha256sum -c passes over them: the one an editor
    // leaves at the end most of all.
    for (const std::string& text : {d + "  a\n\n", d + "  a\r\n\r\n", "\n" + d + "  a\n\n\n",
                                    d + "  b\n\n" + d + "  a\n"}) {
        SCOPED_TRACE(text);
        const auto blanks = ParseChecksumList(text);
        EXPECT_EQ(blanks.badLine, 0);
        ASSERT_FALSE(blanks.entries.empty());
        EXPECT_EQ(blanks.entries.back().name, "a");
    }

    struct Bad {
        std::string text;
        int line;
    };
    for (const Bad& bad : std::vector<Bad>{
             {"", 1},
             {"\n\r\n", 1},                         // blank lines only
             {d + "  a\n \n", 2},                    // a line of a blank is no empty line
             {d.substr(1) + "  a\n", 1},              // 63 digits
             {d + " a\n", 1},                         // one space
             {d + "  \n", 1},                         // no name
             {std::string(63, 'b') + "g  a\n", 1},    // not hexadecimal
             {d + "  a\n\\" + d + "  b\\t\n", 2},     // an escape sha256sum never writes
             {d + "  a\n\\" + d + "  b\\\n", 2},      // a lone backslash at the end
             {"SHA256 (a) = " + d + "\n", 1},         // another tool's format
         }) {
        SCOPED_TRACE(bad.text);
        EXPECT_EQ(ParseChecksumList(bad.text).badLine, bad.line);
    }
}

}  // namespace
}  // namespace vt::test

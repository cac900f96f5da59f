/*
 * Checks how the arguments become one tail of text, which tails get a printed reply, and that the
 * option table, the help text and the test for unknown options agree. The join and the table are
 * tested as plain functions; replies are tested inside the application fixture, because a file
 * named like an option takes the place of the reply. The help test reads the option table itself,
 * so an option added there is checked without a new case here.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/build_info.h"
#include "core/test_support.h"

namespace vt::test {
namespace {

struct CommandLine : AppFixture {};

TEST(CommandTail, JoinsTheArgumentsAfterTheProgramName) {
    const char* none[] = {"vantrope"};
    EXPECT_EQ(CommandTailOf(1, none), "");
    const char* split[] = {"vantrope", "my", "file.bin"};
    // The arguments are put together again with one space and no quotes, so a path the shell split
    // at its space comes out whole, and a single argument that holds a space comes out unchanged.
    EXPECT_EQ(CommandTailOf(3, split), "my file.bin");
    const char* one[] = {"vantrope", "/data/a b.bin"};
    EXPECT_EQ(CommandTailOf(2, one), "/data/a b.bin");
}

TEST_F(CommandLine, HelpAndVersionAnswerOnlyWhenTheWholeTailIsTheOption) {
    const auto help = CommandLineReply("--help");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->rfind("Usage: vantrope [FILE]\n", 0), 0u);
    EXPECT_NE(help->find("--version"), std::string::npos);
    EXPECT_EQ(CommandLineReply("--version"), VersionText());
    EXPECT_EQ(VersionText().rfind(std::string("Vantrope ") + kVersion + "\nLicense GPL-3.0-or-later: ", 0),
              0u);
    for (const char* tail : {"", "file.bin", "--help file.bin", "\"--help\"", " --help", "-h",
                             "--HELP", "--version --help"}) {
        SCOPED_TRACE(tail);
        EXPECT_FALSE(CommandLineReply(tail));
    }
}

/// The lines of text, without their line ends.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    // Stepping over the line feed is bounded by the size, because the last line may have none: for
    // "a\nb" the first step removes 2 characters and the second removes 1, not 2. A line feed at
    // the very end adds no empty line.
    for (std::size_t end; !text.empty(); text.remove_prefix(std::min(end + 1, text.size()))) {
        end = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, end));
    }
    return lines;
}

TEST(CommandLineOptions, HelpShowsEveryOptionOfTheTableInOneColumn) {
    const std::vector<std::string> help = linesOf(HelpText());
    std::size_t column = 0;
    for (const CommandLineOption& o : CommandLineOptions()) {
        SCOPED_TRACE(std::string(o.name));
        // The address is compared, not the name, so the lookup must return the table's own entry,
        // and a second entry with the same name would fail here.
        EXPECT_EQ(FindCommandLineOption(o.name), &o);
        EXPECT_FALSE(IsUnknownOption(std::string(o.name)));
        const std::vector<std::string> text = linesOf(o.help);
        const std::string lead = "  " + std::string(o.name) + " ";
        const auto first = std::find_if(help.begin(), help.end(), [&](const std::string& line) {
            return line.rfind(lead, 0) == 0;
        });
        ASSERT_NE(first, help.end());
        // The first option found sets the column; the later ones are held to it, which is what
        // makes it one column.
        if (column == 0) column = first->find_first_not_of(' ', lead.size());
        ASSERT_GE(help.end() - first, static_cast<std::ptrdiff_t>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::string& line = first[static_cast<std::ptrdiff_t>(i)];
            EXPECT_EQ(line.substr(column), text[i]);
            if (i > 0) {
                EXPECT_EQ(line.substr(0, column), std::string(column, ' '));
            }
        }
        if (!o.operands.empty()) {
            const std::string usage = " vantrope " + std::string(o.name) + " " +
                                      std::string(o.operands) + (o.forcible ? " [--force]" : "");
            EXPECT_NE(std::find(help.begin(), help.end(), "      " + usage), help.end()) << usage;
        }
    }
    EXPECT_EQ(HelpText().rfind(UsageText(), 0), 0u);
    EXPECT_EQ(OptionNames(OptionRole::Verb, "and"), "--split, --join, --verify and --checksum");
    EXPECT_EQ(OptionNames(OptionRole::Verb, "or", true), "--split or --join");
    for (const std::string& line : help) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLineOptions, OnlyANameOutsideTheTableIsUnknown) {
    for (const char* arg : {"--frobnicate", "--Help", "---", "--split=1M", "--help "})
        EXPECT_TRUE(IsUnknownOption(arg)) << arg;
    for (const char* arg : {"--", "-h", "-", "file", "", "--force", "./--frobnicate"})
        EXPECT_FALSE(IsUnknownOption(arg)) << arg;
}

TEST_F(CommandLine, AFileNamedLikeTheOptionIsOpened) {
    writeFile(tmp.file("--help"), patternBytes(40));
    std::filesystem::create_directory(tmp.file("--version"));
    EXPECT_FALSE(CommandLineReply("--help"));
    EXPECT_TRUE(CommandLineReply("--version"));  // a folder is no file to open
    start("--help");
    EXPECT_EQ(st().FileName, tmp.file("--help"));
    EXPECT_EQ(st().FileLength, 40);
}

}  // namespace
}  // namespace vt::test

/*
 * Checks the options answered in text. CommandTailOf joins the arguments with blanks, and
 * CommandLineReply answers only when the whole tail is one option and no file bears that name. The
 * last test starts the program with such a file and expects it to be opened.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/build_info.h"
#include "core/test_support.h"

namespace vt::test {
namespace {

struct CommandLine : AppFixture {};

TEST(CommandTail, JoinsTheArgumentsAfterTheProgramName) {
    const char* none[] = {"vantrope"};
    EXPECT_EQ(CommandTailOf(1, none), "");
    const char* split[] = {"vantrope", "my", "file.bin"};
    EXPECT_EQ(CommandTailOf(3, split), "my file.bin");
    // One argument with a blank and two arguments give the same kind of tail; the boundary is
    // lost.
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
    // The comparison is exact: quotes, capitals, a leading blank or a second option make the tail
    // something else.
    for (const char* tail : {"", "file.bin", "--help file.bin", "\"--help\"", " --help", "-h",
                             "--HELP", "--version --help"}) {
        SCOPED_TRACE(tail);
        EXPECT_FALSE(CommandLineReply(tail));
    }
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

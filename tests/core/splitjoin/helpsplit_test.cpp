/*
 * Checks the split and join help twice, first as text and then as a window. The text from
 * BuildHelpSJmess is cut into lines and compared with a literal list, so a changed word or blank
 * line shows up by itself. The window tests start the program first, because starting it fills
 * f().HelpSJmess, the text the window must show.
 */
#include "splitjoin/helpsplit.h"

#include "core/test_support.h"

namespace vt::test {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Each step moves past both characters of the break, so an empty line is kept as an empty
    // string. Text after the last break is not returned but fails the check below: "a\r\nb" leaves
    // from at 3 while the size is 4.
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "the text ends with a line break";
    return lines;
}

TEST(HelpSJmess, ThirtyFourLinesAsWritten) {
    const std::vector<std::string> expected = {
        "SPLIT:",
        "",
        "Choose or type the BASEFILE name of split parts",
        "using one of the formats:",
        "",
        "    - abab###abab.bab",
        "    - abab###.bab",
        "    - ###abab.bab",
        "    - abab.###",
        "",
        "Where:",
        "",
        "    'abab'  is a generic string,",
        "    'bab'   is a generic file extension,",
        "     ###    is a three digits start number.",
        "",
        "There is complete freedom on where you want to",
        "put the number, you can use every name accepted",
        "by Windows, with or without extension.",
        "If you don't specify a ### it will be appended",
        "as extension starting from '000'.",
        "",
        "",
        "JOIN:",
        "",
        "Choose the BASEFILE name as below, ONLY BASEFILE",
        "AND consecutives 'part' files will be joined.",
        "",
        "Alternatively you can do a multiple selection,",
        "files will be joined in the order you selected them.",
        "",
        "To perform multiple selection use CTRL and/or",
        "SHIFT keys, dragging mouse WON'T DO IT.",
        "Type the DESTINATION filename in the bottom box.",
    };
    const std::string text = BuildHelpSJmess();
    // With no line feed at all the two sides are npos and 0, so the check fails then as well.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // no bare line feed before the first
    EXPECT_EQ(linesOf(text), expected);
}

struct HelpsplitTest : AppFixture {
    Helpsplit& help() { return app->helpsplit; }
};

TEST_F(HelpsplitTest, ShowsTheStartUpTextAndClosesOnAClick) {
    start();
    EXPECT_EQ(f().HelpSJmess, BuildHelpSJmess());
    // This caption has to be read before the first ShowHelp, which replaces "and" with "&".
    EXPECT_EQ(help().caption(), "Split and Join Help");
    // Pointers to member functions let the same round run once with a click and once with a double
    // click. The second round also proves that a hidden window can be shown again.
    for (auto close : {&forms::Control::fireClick, &forms::Control::fireDblClick}) {
        help().ShowHelp();
        help().ShowHelp();  // a second Help keeps the one window
        EXPECT_TRUE(help().visible());
        EXPECT_EQ(help().caption(), "Split & Join Help");
        EXPECT_EQ(help().RichTextBox1.text(), f().HelpSJmess);
        (help().RichTextBox1.*close)();
        EXPECT_FALSE(help().visible());
    }
    help().ShowHelp();
    // The click goes to the window itself and not to its text box, so both need to close it.
    help().fireClick();  // on the window's background
    EXPECT_FALSE(help().visible());
}

}  // namespace
}  // namespace vt::test

/*
 * Covers the list of quoted file names that a join works from, in both directions. ParseJoinList
 * takes the names out, JoinListText writes them for display and StoredJoinList tidies typed text
 * into the stored form. The last check chains all three.
 */
#include "splitjoin/join_list.h"

#include <gtest/gtest.h>

namespace vt::splitjoin {
namespace {

using Names = std::vector<std::string>;

// A name is what stands between two quotes. Text outside a pair is skipped and an empty pair gives
// no name. An odd quote at the end sets unpaired and its text is dropped, so "a" "b without the
// last quote gives just a.
TEST(JoinList, ParsesQuotedNamesAndNeverReadsPastTheEnd) {
    const struct {
        const char* list;
        Names names;
        bool unpaired;
    } cases[] = {
        {R"("a.000" "a.001" "a.002")", {"a.000", "a.001", "a.002"}, false},
        {R"("a.000" "a.001" )", {"a.000", "a.001"}, false},
        {R"("with blank.bin")", {"with blank.bin"}, false},
        {R"("a" junk "b")", {"a", "b"}, false},
        {R"("" "b")", {"b"}, false},
        {R"("a" "b)", {"a"}, true},
        {R"(")", {}, true},
        {"", {}, false},
    };
    for (const auto& c : cases) {
        const JoinList parsed = ParseJoinList(c.list);
        EXPECT_EQ(parsed.names, c.names) << c.list;
        EXPECT_EQ(parsed.unpaired, c.unpaired) << c.list;
    }
}

TEST(JoinList, ShownAndStoredForms) {
    EXPECT_EQ(JoinListText({"a.002", "a.000"}), R"("a.002" "a.000" )");
    EXPECT_EQ(JoinListText({}), "");
    EXPECT_EQ(StoredJoinList(R"( "a.002" "a.000" )"), R"("a.002" "a.000")");
    // Missing quotes are added at either end, and blank text or a lone quote becomes an empty
    // pair.
    EXPECT_EQ(StoredJoinList("abab.000"), R"("abab.000")");
    EXPECT_EQ(StoredJoinList(R"("abab.000)"), R"("abab.000")");
    EXPECT_EQ(StoredJoinList(""), R"("")");
    EXPECT_EQ(StoredJoinList(R"(")"), R"("")");
    // A long list has no size limit.
    Names many;
    for (int i = 0; i < 500; ++i) many.push_back(std::string("p").append(std::to_string(i)));
    // The shown form ends with a blank, which the stored form removes before the names are parsed
    // again.
    EXPECT_EQ(ParseJoinList(StoredJoinList(JoinListText(many))).names, many);
}

}  // namespace
}  // namespace vt::splitjoin

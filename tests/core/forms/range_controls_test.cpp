#include "forms/range_controls.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vt::forms {
namespace {

TEST(Slider, ValueStaysInRangeAndOnlyTheUsersMovesScroll) {
    Slider s("s");
    int scrolls = 0;
    s.Scroll = [&] { ++scrolls; };
    s.setMax(1000);
    s.setMin(1);
    s.setValue(5000);
    EXPECT_EQ(s.value(), 1000);
    s.setMax(300);  // the value follows a lower maximum
    EXPECT_EQ(s.value(), 300);
    EXPECT_EQ(scrolls, 0);
    s.userScroll(-4);
    EXPECT_EQ(s.value(), 1);
    EXPECT_EQ(scrolls, 1);
    s.setMax(0);  // a maximum below the minimum takes the minimum with it
    EXPECT_EQ(s.min(), 0);
    EXPECT_EQ(s.value(), 0);
    s.setLargeChange(-3);
    EXPECT_EQ(s.largeChange(), 0);
}

TEST(UpDown, EachClickMovesWithinTheRangeAndRaisesItsOwnEvent) {
    UpDown u("u");
    std::vector<std::pair<char, int>> events;
    u.UpClick = [&] { events.push_back({'u', u.value()}); };
    u.DownClick = [&] { events.push_back({'d', u.value()}); };
    u.setMin(1);
    u.setMax(3);
    u.setValue(2);
    u.clickUp();
    u.clickUp();  // at the maximum: the value stays, the click still arrives
    u.clickDown();
    u.clickDown();
    u.clickDown();
    EXPECT_EQ(events, (std::vector<std::pair<char, int>>{
                          {'u', 3}, {'u', 3}, {'d', 2}, {'d', 1}, {'d', 1}}));
    u.setMax(INT_MAX);
    u.setValue(INT_MAX);
    u.clickUp();
    EXPECT_EQ(u.value(), INT_MAX);
}

}  // namespace
}  // namespace vt::forms

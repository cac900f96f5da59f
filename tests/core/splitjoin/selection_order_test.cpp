/*
 * Follows one SelectionOrder through a series of clicks, so each check starts from the result of
 * the one before and the steps can't be reordered. The flags after the name are selected, Ctrl and
 * Shift.
 */
#include "splitjoin/selection_order.h"

#include <gtest/gtest.h>

namespace vt::splitjoin {
namespace {

using Names = std::vector<std::string>;

TEST(SelectionOrder, CtrlKeepsTheOrderWithoutGapsAndShiftRenumbersInListOrder) {
    SelectionOrder order;
    order.click("a.002", true, false, false, {});
    order.click("a.000", true, true, false, {});
    order.click("a.001", true, true, false, {});
    EXPECT_EQ(order.names(), (Names{"a.002", "a.000", "a.001"}));
    order.click("a.000", false, true, false, {});  // Ctrl-click again deselects
    EXPECT_EQ(order.names(), (Names{"a.002", "a.001"}));
    order.click("a.000", true, true, false, {});
    EXPECT_EQ(order.names(), (Names{"a.002", "a.001", "a.000"}));
    // The names to keep are passed in list order, yet the result stays in click order.
    order.keepOnly({"a.000", "a.002"});
    EXPECT_EQ(order.names(), (Names{"a.002", "a.000"}));

    order.click("a.003", true, false, false, {});  // a plain click restarts
    EXPECT_EQ(order.names(), Names{"a.003"});
    // The range replaces the earlier order, so a.003 loses its first place.
    order.click("a.000", true, false, true, {"a.000", "a.001", "a.002", "a.003"});
    EXPECT_EQ(order.names(), (Names{"a.000", "a.001", "a.002", "a.003"}));
    order.clear();
    EXPECT_TRUE(order.names().empty());
}

}  // namespace
}  // namespace vt::splitjoin

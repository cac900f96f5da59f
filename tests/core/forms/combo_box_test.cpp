/*
 * Drives one combo box whose state carries over from step to step, and compares item data, the
 * selected index, the shown text and a counter of Click calls after each change.
 */
#include "forms/combo_box.h"

#include <gtest/gtest.h>

namespace vt::forms {
namespace {

TEST(ComboBox, EntriesCarryTheirDataAndOnlyTheUsersChoiceClicks) {
    ComboBox box("box", "Pick one");
    int clicks = 0;
    box.Click = [&] { ++clicks; };
    box.AddItem("a");
    box.AddItem("b");
    box.setItemData(1, 42);
    box.setItemData(7, 1);  // outside the list: nothing
    EXPECT_EQ(box.itemData(1), 42);
    EXPECT_EQ(box.itemData(0), 0);
    EXPECT_EQ(box.itemData(-1), 0);
    EXPECT_EQ(box.text(), "Pick one");
    EXPECT_EQ(box.listIndex(), -1);

    box.setListIndex(0);
    EXPECT_EQ(box.text(), "a");
    EXPECT_EQ(clicks, 0);
    box.clickItem(1);
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(box.text(), "b");
    EXPECT_EQ(clicks, 1);
    // The list holds two items, so index 9 is out of range and clears the selection instead of
    // keeping item 1.
    box.setListIndex(9);
    EXPECT_EQ(box.listIndex(), -1);

    box.setText("Pick again");
    EXPECT_EQ(box.listIndex(), -1);
    box.Clear();
    EXPECT_EQ(box.listCount(), 0);
    EXPECT_EQ(box.text(), "Pick again");
}

}  // namespace
}  // namespace vt::forms

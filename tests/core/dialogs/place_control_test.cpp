/*
 * Checks how a control's position and size are worked out from a few placement wishes. One test
 * feeds geometries straight into the calculation and compares the returned one; the other applies
 * it to a real window and watches the moment between its two stages. Steps are applied in order,
 * first those relative to the window or another control, then the tag, so a later step sees or
 * overrides what an earlier one set.
 */
#include "dialogs/place_control.h"

#include <gtest/gtest.h>

#include "forms/headless_ui.h"

namespace vt::dialogs {
namespace {

using forms::Geometry;

// A window of inner size 6000 x 3310 inside an outer 6120 x 4000.
const WindowFrame kFrame{6120, 4000, 6000, 3310};
// A gap is 60 units of the outer size scaled to the inner one: about 58.82 across (60 * 6000 /
// 6120) and 49.65 down (60 * 3310 / 4000).
const double kGx = 60.0 * 6000 / 6120;
const double kGy = 60.0 * 3310 / 4000;

// A row holds its label for the failure trace, the geometry to start from, the wishes, and the
// geometry expected back.
struct Case {
    const char* what;
    Geometry before;
    Placement how;
    Geometry after;
};

TEST(PlaceControl, StepsGapsAndTags) {
    // Its right edge is 500 + 1000 = 1500 and its bottom 400 + 300 = 700, the numbers the rows
    // below start from.
    const Geometry other{500, 400, 1000, 300};  // another control of the window
    const Geometry box{1234, 700, 1000, 500};
    // A plain number is a percentage of the inner size, with special ends: 0 gives one gap, and
    // 200 for a width or 100 for a height stretches to one gap before the edge. Centring halves
    // the free space, (6000 - 1000) / 2 = 2500, and goes negative for an oversized control. When
    // below and heightTo meet, the top is set first: 749.65, leaving a height of 2000 - 749.65 -
    // 49.65 = 1200.7.
    const Case cases[] = {
        {"r at the right edge", box, {.tag = "r"}, {6000 - 1000 - kGx, 700, 1000, 500}},
        {"l at the left gap", box, {.tag = "l"}, {kGx, 700, 1000, 500}},
        {"b at the bottom", box, {.tag = "b"}, {1234, 3310 - 500 - kGy, 1000, 500}},
        {"rb both", box, {.tag = "rb"}, {6000 - 1000 - kGx, 3310 - 500 - kGy, 1000, 500}},
        {"cw centres across", box, {.tag = "cw"}, {2500, 700, 1000, 500}},
        {"ch centres down", box, {.tag = "ch"}, {1234, 1405, 1000, 500}},
        {"c on a control larger than the window overflows both edges",
         {10, 10, 8000, 5000},
         {.tag = "c"},
         {-1000, -845, 8000, 5000}},
        {"unknown tag and no arguments change nothing", box, {.tag = "x"}, box},
        {"nothing at all changes nothing", box, {}, box},
        {"width-to 200 reaches one gap short of the right edge",
         box,
         {.widthTo = 200},
         {1234, 700, 6000 - 1234 - kGx, 500}},
        {"width-to 200 whatever the left",
         {50, 700, 10, 500},
         {.widthTo = 200},
         {50, 700, 6000 - 50 - kGx, 500}},
        {"width-to 35 is a share of the inner width", box, {.widthTo = 35}, {1234, 700, 2100, 500}},
        {"below 0 gives the gap, never 0", box, {.below = 0}, {1234, kGy, 1000, 500}},
        {"below 50 is half the inner height", box, {.below = 50}, {1234, 1655, 1000, 500}},
        {"right-of 0 gives the gap", box, {.rightOf = 0}, {kGx, 700, 1000, 500}},
        {"height-to 100 reaches one gap above the bottom",
         box,
         {.heightTo = 100},
         {1234, 700, 1000, 3310 - 700 - kGy}},
        {"below and right of a control keep one gap",
         box,
         {.rightOf = other, .below = other},
         {1500 + kGx, 700 + kGy, 1000, 500}},
        {"width and height up to a control end one gap before it",
         {100, 100, 1, 1},
         {.widthTo = other, .heightTo = other},
         {100, 100, 500 - 100 - kGx, 400 - 100 - kGy}},
        {"above and left of a control",
         box,
         {.leftOf = other, .above = other},
         {500 - 1000 - kGx, 400 - 500 - kGy, 1000, 500}},
        {"height-to reads the top set by below",
         box,
         {.below = other, .heightTo = Geometry{0, 2000, 10, 10}},
         {1234, 700 + kGy, 1000, 2000 - (700 + kGy) - kGy}},
        {"the tag overrides below on its axis",
         box,
         {.tag = "b", .below = other},
         {1234, 3310 - 500 - kGy, 1000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Geometry got = PlaceControl(kFrame, c.before, c.how);
        // The gaps are not exact in binary, so the comparison allows a few units in the last
        // place.
        EXPECT_DOUBLE_EQ(got.left, c.after.left);
        EXPECT_DOUBLE_EQ(got.top, c.after.top);
        EXPECT_DOUBLE_EQ(got.width, c.after.width);
        EXPECT_DOUBLE_EQ(got.height, c.after.height);
    }
}

// A window with the same measures as kFrame: the frame takes 120 and 690 off the outer 6120 and
// 4000, leaving 6000 by 3310. The member controls already exist when the constructor body adds
// them.
struct Sample : forms::Window {
    explicit Sample(forms::UiServices& ui) : Window(ui, "sample", "Sample") {
        add(a);
        add(b);
        move(0, 0, 6120, 4000);
        setFrame(120, 690);
        a.move(100, 100, 1000, 300);
        b.move(100, 600, 1000, 300);
    }
    forms::CommandButton a{"a"}, b{"b"};
};

TEST(PlaceControl, OnAWindowYieldsOnceBeforeTheTagAndMovesOnlyTheControl) {
    forms::HeadlessUi ui;
    Sample w(ui);
    Geometry midway;
    // The hook runs inside the placement call and records where the control stands at that moment,
    // with its top already at 100 + 300 + 49.65 = 449.65.
    ui.onDoEvents = [&](int) { midway = w.b.geometry(); };
    PlaceControl(w, w.b, {.tag = "r", .below = w.a});
    EXPECT_EQ(ui.doEventsCount, 1);
    const double gy = 60.0 * 3310 / 4000;
    EXPECT_DOUBLE_EQ(midway.left, 100);  // the tag is not applied yet during the yield
    EXPECT_DOUBLE_EQ(midway.top, 400 + gy);
    EXPECT_DOUBLE_EQ(w.b.left(), 6000 - 1000 - 60.0 * 6000 / 6120);
    EXPECT_EQ(w.a.geometry(), (Geometry{100, 100, 1000, 300}));
}

}  // namespace
}  // namespace vt::dialogs

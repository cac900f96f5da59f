#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "navigation/position.h"
#include "navigation_support.h"

namespace vt::test {
namespace {

using forms::vbLeftButton;

/// A point near the bottom of the track (7080 twips high).
constexpr double kTrackBottom = 7000;

struct ScrollBar : Navigation {
    /// A point of the track below the thumb and one above it.
    double belowThumb() { return f().VSB.top() + f().VSB.height() + 10; }
    double aboveThumb() { return f().VSB.top() - 10; }

    std::function<void()> down(forms::Control& c, double y = 0) {
        return [&c, y] { c.fireMouseDown(vbLeftButton, 0, 0, y); };
    }
    std::function<void()> up(forms::Control& c, double y = 0) {
        return [&c, y] { c.fireMouseUp(vbLeftButton, 0, 0, y); };
    }
};

TEST_F(ScrollBar, QuickClickMovesOneStep) {
    struct Case {
        std::int64_t length, from;
        const char* control;
        int where;  // track: +1 below the thumb, -1 above, 0 on its span
        std::int64_t to;
    };
    const Case cases[] = {
        {10000, 0, "VSDW", 0, 16},        {10000, 1024, "VSUP", 0, 1008},
        {10000, 0, "VSUP", 0, 0},         {10000, 9488, "VSDW", 0, 9488},
        {10000, 0, "VSBack", +1, 512},    {10000, 4096, "VSBack", -1, 3584},
        {10000, 4096, "VSBack", 0, 4096}, {10000, 9400, "VSBack", +1, 9488},
        {300, 0, "VSDW", 0, 0},           {300, 0, "VSBack", +1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " from " + std::to_string(c.from));
        startWith(c.length, std::to_string(c.length) + ".bin");
        st().ShowStart = c.from;
        f().RefreshShowWindow();
        st().InputPending = true;  // a press on the scroll bar ends pending input
        forms::Control& pressed = control(c.control);
        double y = c.where > 0   ? belowThumb()
                   : c.where < 0 ? aboveThumb()
                                 : f().VSB.top() + f().VSB.height() / 2;
        pressed.fireMouseDown(vbLeftButton, 0, 0, y);
        EXPECT_EQ(st().ShowStart, c.from);  // nothing moves on the press
        EXPECT_FALSE(st().InputPending);
        EXPECT_EQ(f().TimVSCR.enabled(),
                  c.where == 0 && std::string(c.control) == "VSBack" ? false : true);
        pressed.fireMouseUp(vbLeftButton, 0, 0, y);
        EXPECT_EQ(st().ShowStart, c.to);
        EXPECT_EQ(st().ScrollStep, 0);
        EXPECT_FALSE(f().TimVSCR.enabled());
        EXPECT_EQ(topRowOffset(), convert::Hex8(c.to));
        EXPECT_DOUBLE_EQ(f().VSB.top(), static_cast<double>(c.to) * f().DScroll);
    }
}

TEST_F(ScrollBar, HeldPressDoublesItsStepUpToTheChosenLimit) {
    struct Case {
        int accel;
        const char* control;
        bool track;
        std::int64_t from;
        std::vector<std::int64_t> steps;  // the moves of the passes, folded
    };
    const Case cases[] = {
        {0, "VSDW", false, 0, {16}},
        {1, "VSDW", false, 0, {16, 32}},
        {4, "VSDW", false, 0, {16, 32, 64, 128, 256}},
        {4, "VSUP", false, 500000, {-16, -32, -64, -128, -256}},
        {2, "VSBack", true, 0, {512, 1024, 2048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " accel " + std::to_string(c.accel));
        startWith(1 << 20, "big" + std::to_string(c.accel) + c.control);
        st().ScrollAccel = c.accel;
        st().ShowStart = c.from;
        f().RefreshShowWindow();
        forms::Control& pressed = control(c.control);
        double y = c.track ? belowThumb() : 0;
        const int passes = 300;
        // The track's release is still below the thumb, which has moved meanwhile.
        auto seen = hold(down(pressed, y), up(pressed, c.track ? kTrackBottom : 0), passes);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(passes));
        auto moved = moves(seen, c.from);
        EXPECT_EQ(runs(moved), c.steps);
        // Each doubling follows the threshold: 65 passes at the base step, then 32 each.
        std::int64_t base = c.steps.front();
        EXPECT_EQ(std::count(moved.begin(), moved.end(), base), c.steps.size() > 1 ? 65 : passes);
        // The release ends with one step of the base size, not the doubled one.
        EXPECT_EQ(st().ShowStart - seen.back().showStart, c.track ? 512 : base);
        EXPECT_FALSE(st().ContinuousScroll);
        EXPECT_EQ(st().ScrollStep, 0);
        EXPECT_FALSE(f().TimVSCR.enabled());
        // Grid, thumb and boxes agree at the end.
        EXPECT_EQ(topRowOffset(), convert::Hex8(st().ShowStart));
        EXPECT_EQ(f().Dstart.text(), convert::DottedNumber(st().ShowStart));
        EXPECT_DOUBLE_EQ(f().VSB.top(), static_cast<double>(st().ShowStart) * f().DScroll);
    }
}

TEST_F(ScrollBar, EveryPassShowsGridAndThumbAndTheBoxesFollowEachFrame) {
    startWith(1 << 20);
    int passes = 0;
    std::int64_t atFrame = -1;  // ShowStart of the pass after a frame's time went by
    hold(down(f().VSDW), up(f().VSDW), 100, [&](int pass) {
        ASSERT_TRUE(f().tabe.visible());
        EXPECT_EQ(topRowOffset(), convert::Hex8(st().ShowStart));
        EXPECT_DOUBLE_EQ(f().VSB.top(), static_cast<double>(st().ShowStart) * f().DScroll);
        if (pass == 1 || pass == 51) {
            EXPECT_EQ(f().HStart.text(), convert::Hex8(st().ShowStart));
            EXPECT_EQ(f().Dend.text(), convert::DottedNumber(st().ShowStart + 511));
        }
        if (pass == 51) atFrame = st().ShowStart;
        // A display frame goes by before the next pass.
        if (pass == 50) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++passes;
    });
    EXPECT_EQ(passes, 100);
    EXPECT_EQ(atFrame, 51 * 16);
    // The refresh that ends the scroll writes them exactly.
    EXPECT_EQ(f().HStart.text(), convert::Hex8(st().ShowStart));
    EXPECT_EQ(f().Dstart.text(), convert::DottedNumber(st().ShowStart));
    EXPECT_EQ(f().HEnd.text(), convert::Hex8(st().ShowStart + 511));
}

TEST_F(ScrollBar, ReleaseBeyondThePointerEndsOnePageBack) {
    startWith(1 << 20);
    // Pressed below the thumb; by the release the thumb has passed the pointer.
    double y = belowThumb();
    auto seen = hold(down(f().VSBack, y), up(f().VSBack, y), 200);
    ASSERT_GT(f().VSB.top(), y);
    EXPECT_EQ(st().ShowStart, seen.back().showStart - 512);
}

TEST_F(ScrollBar, DoubleClickOnTheTrackIsASecondPress) {
    startWith(10000);
    f().VSBack.fireMouseDown(vbLeftButton, 0, 0, kTrackBottom);
    f().VSBack.fireMouseUp(vbLeftButton, 0, 0, kTrackBottom);
    f().VSBack.fireDblClick();
    EXPECT_TRUE(f().TimVSCR.enabled());
    f().VSBack.fireMouseUp(vbLeftButton, 0, 0, kTrackBottom);
    EXPECT_EQ(st().ShowStart, 1024);
}

TEST_F(ScrollBar, EditedAccelerationAboveFourStillBoundsTheStep) {
    // An edited configuration can ask for any number of doublings; the step stops
    // doubling at the same size in both directions and never leaves 32 bits.
    std::int64_t largest[2] = {0, 0};
    for (int dir = 0; dir < 2; ++dir) {
        startWith(10000, dir ? "up" : "down");
        st().ScrollAccel = 30000;
        st().ShowStart = dir ? 9488 : 0;
        f().RefreshShowWindow();
        forms::Control& control = dir ? f().VSUP : f().VSDW;
        for (const Pass& p : hold(down(control), up(control), 1200)) {
            largest[dir] = std::max(largest[dir], std::abs(p.step));
            EXPECT_GE(p.showStart, 0);
            EXPECT_LE(p.showStart, 9488);
        }
        EXPECT_EQ(st().ShowStart, dir ? 0 : 9488);
    }
    EXPECT_EQ(largest[0], 16 << 22);  // the first step past 66,666,512
    EXPECT_EQ(largest[1], largest[0]);
    EXPECT_LE(largest[0], INT32_MAX);
}

TEST_F(ScrollBar, ASecondTickDuringTheScrollDoesNotRestartTheDoubling) {
    startWith(1 << 20);
    auto plain = moves(hold(down(f().VSDW), up(f().VSDW), 250), 0);
    st().ShowStart = 0;
    f().RefreshShowWindow();
    // The toolkit's timer ticks again in the yields of the running scroll.
    auto ticked = moves(hold(down(f().VSDW), up(f().VSDW), 250,
                             [&](int pass) {
                                 if (pass % 40 != 0) return;
                                 f().TimVSCR.setEnabled(true);
                                 f().TimVSCR.tick();
                             }),
                        0);
    EXPECT_EQ(ticked, plain);
    EXPECT_FALSE(f().TimVSCR.enabled());
}

TEST_F(ScrollBar, ExitDuringAHeldPressEndsTheScroll) {
    startWith(1 << 20);
    int passes = 0;
    ui.onDoEvents = [&](int) {
        if (!st().ContinuousScroll) return;
        if (++passes == 5) ui.post([&] { f().MenuExit.choose(); });
        if (passes > 1000) st().ContinuousScroll = false;  // the release never comes
    };
    f().VSDW.fireMouseDown(vbLeftButton, 0, 0, 0);
    f().TimVSCR.tick();
    EXPECT_TRUE(app->ended());
    EXPECT_LT(passes, 10);
    EXPECT_FALSE(f().TimVSCR.enabled());
}

TEST_F(ScrollBar, DraggingTheThumbMapsOntoTheFile) {
    startWith(10000);
    auto& thumb = f().VSB;
    const double grab = 50;
    std::vector<std::string> boxesSeen;
    int movesDone = 0;
    ui.onDoEvents = [&](int) {
        if (!st().ContinuousScroll) return;
        // Each move writes the boxes at once; the grid follows in the next pass.
        EXPECT_EQ(topRowOffset(), f().HStart.text());
        if (movesDone == 0) {
            thumb.fireMouseMove(vbLeftButton, 0, 0, grab + f().VSMax / 2);
            boxesSeen.push_back(f().Dstart.text());
        } else if (movesDone == 1) {
            thumb.fireMouseMove(vbLeftButton, 0, 0, grab + 100000);  // far below the track
            boxesSeen.push_back(f().Dstart.text());
        } else if (movesDone == 3) {
            thumb.fireMouseUp(vbLeftButton, 0, 0, grab);
        }
        ++movesDone;
    };
    thumb.fireMouseDown(vbLeftButton, 0, 0, grab);
    thumb.fireMouseMove(vbLeftButton, 0, 0, grab);  // starts the drag and its refresh
    ui.onDoEvents = nullptr;
    ASSERT_EQ(boxesSeen.size(), 2u);
    EXPECT_EQ(boxesSeen[0],
              convert::DottedNumber(convert::RoundHalfEven(f().VSMax / 2 / f().DScroll)));
    // At the bottom the last full window shows.
    EXPECT_EQ(boxesSeen[1], "9.488");
    EXPECT_EQ(st().ShowStart, 9488);
    EXPECT_DOUBLE_EQ(thumb.top(), f().VSMax);
    EXPECT_EQ(f().tabe.textMatrix(31, 16), convert::Hex2(patternByte(9999)));
    EXPECT_EQ(f().Dend.text(), "9.999");
    EXPECT_FALSE(st().ContinuousScroll);
}

TEST_F(ScrollBar, ASecondDragRightAfterTheFirstStillMovesTheGrid) {
    startWith(10000);
    auto& thumb = f().VSB;
    for (double target : {f().VSMax, 0.0}) {
        int pass = 0;
        ui.onDoEvents = [&](int) {
            if (!st().ContinuousScroll) return;
            if (pass == 0) thumb.fireMouseMove(vbLeftButton, 0, 0, target - thumb.top());
            if (pass == 2) thumb.fireMouseUp(vbLeftButton, 0, 0, 0);
            ++pass;
        };
        thumb.fireMouseDown(vbLeftButton, 0, 0, 0);
        thumb.fireMouseMove(vbLeftButton, 0, 0, 0);
        ui.onDoEvents = nullptr;
        EXPECT_EQ(topRowOffset(), convert::Hex8(target > 0 ? 9488 : 0));
    }
}

TEST_F(ScrollBar, ScrollOptionsKeepExactlyOneCheckMark) {
    startWith(10000);
    forms::MenuItem* items[] = {&f().MenuNAcc, &f().MenuA2X, &f().MenuA4X, &f().MenuA8X,
                                &f().MenuA16X};
    for (int chosen : {4, 0, 2, 1, 3, 4}) {
        items[chosen]->choose();
        EXPECT_EQ(st().ScrollAccel, chosen);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(items[i]->checked(), i == chosen);
    }
}

TEST_F(ScrollBar, AnAccelerationOutsideTheMenuChecksNothingAndIsKept) {
    writeFile(tmp.file("vantrope.cfg"), "#TRUE#,9,\"" + tmp.dir() + "\"\r\n");
    startWith(10000);
    EXPECT_EQ(st().ScrollAccel, 9);
    for (forms::MenuItem* m :
         {&f().MenuNAcc, &f().MenuA2X, &f().MenuA4X, &f().MenuA8X, &f().MenuA16X})
        EXPECT_FALSE(m->checked());
}


TEST(ThumbMapping, MonotonicWithBothEndsReachedForAnyLength) {
    // Lengths from 1 byte to 2^62: the thumb's top never goes back as the start grows,
    // a drag never goes back as the top grows, and both ends are reached exactly.
    using namespace navigation;
    std::vector<std::int64_t> lengths = {1, 511, 512, 513, 1000, 10000, 2147483647};
    for (int bits = 32; bits <= 62; bits += 3) lengths.push_back((std::int64_t{1} << bits) + 7);
    lengths.push_back(std::int64_t{1} << 62);
    const double track = 7080;
    for (const std::int64_t length : lengths) {
        SCOPED_TRACE(length);
        const Thumb t = ThumbFor(length, track);
        const std::int64_t highest = HighestShowStart(length);
        EXPECT_EQ(ThumbTopFor(0, length, t.perByte, t.travel), 0);
        EXPECT_EQ(ThumbTopFor(highest, length, t.perByte, t.travel), highest > 0 ? t.travel : 0);
        EXPECT_EQ(StartForThumbTop(0, length, t.perByte, t.travel), 0);
        EXPECT_EQ(StartForThumbTop(t.travel, length, t.perByte, t.travel), highest);
        EXPECT_EQ(StartForThumbTop(t.travel + 50, length, t.perByte, t.travel), highest);
        // Starts spread over the file and the last few before the last window, in order.
        std::vector<std::int64_t> starts;
        for (int i = 0; i <= 2000; ++i) {
            starts.push_back(static_cast<std::int64_t>(static_cast<long double>(highest) * i / 2000));
            starts.push_back(std::max<std::int64_t>(0, highest - i));
        }
        std::sort(starts.begin(), starts.end());
        double lastTop = 0;
        for (const std::int64_t start : starts) {
            const double top = ThumbTopFor(start, length, t.perByte, t.travel);
            EXPECT_GE(top, lastTop) << start;
            EXPECT_LE(top, t.travel);
            lastTop = top;
        }
        std::int64_t lastStart = 0;
        for (int i = 0; i <= 4000; ++i) {
            const std::int64_t shown =
                StartForThumbTop(t.travel * i / 4000, length, t.perByte, t.travel);
            EXPECT_GE(shown, lastStart) << i;
            EXPECT_LE(shown, highest);
            lastStart = shown;
        }
    }
}

TEST_F(ScrollBar, ADragToTheBottomOfA4TiBFileShowsItsLastWindow) {
    const std::string path = tmp.file("huge.img");
    writeFile(path, "");
    std::error_code ec;
    std::filesystem::resize_file(path, std::uintmax_t{4} << 40, ec);
    if (ec) GTEST_SKIP() << "this file system cannot hold a sparse file of 4 TiB";
    start(path);
    const std::int64_t highest = (std::int64_t{4} << 40) - 512;
    // Grab the thumb, then move it far past the bottom, and back to the top.
    f().VSB.fireMouseDown(vbLeftButton, 0, 0, 10);
    ui.post([&] {
        f().VSB.fireMouseMove(vbLeftButton, 0, 0, 100000);
        EXPECT_EQ(st().ShowStart, highest);
        EXPECT_EQ(f().Dend.text(), "4.398.046.511.103");
        EXPECT_EQ(f().HEnd.text(), "3FFFFFFFFFF");
        f().VSB.fireMouseMove(vbLeftButton, 0, 0, -200000);
        EXPECT_EQ(st().ShowStart, 0);
        f().VSB.fireMouseUp(vbLeftButton, 0, 0, 0);
    });
    f().VSB.fireMouseMove(vbLeftButton, 0, 0, 10);
    // A held arrow accelerates as in a small file.
    st().ShowStart = highest / 2;
    f().RefreshShowWindow();
    const auto passes = hold(down(f().VSDW), up(f().VSDW), 400);
    EXPECT_EQ(passes.back().step, 256);
    EXPECT_GT(f().VSB.top(), 0);
}

}  // namespace
}  // namespace vt::test

// Frame pacing against the window of the last 120 time stamps, and the
// measured frame rate.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/FrameRateKeeper.h"
#include "shell_test_support.h"

using namespace shelltest;

namespace {

std::string shown(float fps) {
    char text[32];
    std::snprintf(text, sizeof text, "%04.1ffps", static_cast<double>(fps));
    return text;
}

// Runs `updates` frames that each cost `costMs` of work before the update.
void run(FrameRateKeeper& keeper, FakeClock& clock, int updates, int costMs) {
    for (int i = 0; i < updates; ++i) {
        clock.now += costMs;
        keeper.update();
    }
}

TEST(ShellFrameRate, StampsFollowTheTruncatedGrid) {
    InstalledFakes fakes;
    fakes.clock.now = 5000;
    FrameRateKeeper keeper;
    // The n-th stamp after the first lies trunc(n * 16.666666) ms after it.
    struct Point {
        int update;
        int offset;
    };
    const Point points[] = {{1, 0}, {2, 16}, {3, 33}, {4, 50}, {61, 999}, {121, 1999}};
    int done = 0;
    for (const Point& p : points) {
        run(keeper, fakes.clock, p.update - done, 0);
        done = p.update;
        EXPECT_EQ(keeper.timeStamps.back() - 5000, p.offset) << "update " << p.update;
    }
    EXPECT_EQ(fakes.clock.sleeps.front(), 0) << "the first update has nothing to wait for";
    EXPECT_EQ(keeper.timeStamps.size(), 120);
}

TEST(ShellFrameRate, SleepsOnEveryUpdateAlsoWithZero) {
    InstalledFakes fakes;
    FrameRateKeeper keeper;
    run(keeper, fakes.clock, 10, 40);  // every frame is late: nothing to wait for
    ASSERT_EQ(fakes.clock.sleeps.size(), 10u);
    for (int ms : fakes.clock.sleeps) EXPECT_EQ(ms, 0);
}

TEST(ShellFrameRate, FirstFigureOnTheHundredAndTwentiethUpdate) {
    InstalledFakes fakes;
    FrameRateKeeper keeper;
    run(keeper, fakes.clock, 119, 0);
    EXPECT_EQ(keeper.fps, 0.0f) << "the 60th update finds only 60 stamps";
    run(keeper, fakes.clock, 1, 0);
    EXPECT_EQ(shown(keeper.fps), "60.0fps");
    EXPECT_EQ(keeper.callCounter, 0);
}

TEST(ShellFrameRate, FigureFromTheMeasuredInterval) {
    struct Case {
        int costMs;
        const char* expected;
    };
    const Case cases[] = {{0, "60.0fps"}, {10, "60.0fps"}, {17, "58.8fps"}, {20, "50.0fps"}, {105, "09.5fps"}};
    for (const Case& c : cases) {
        InstalledFakes fakes;
        FrameRateKeeper keeper;
        run(keeper, fakes.clock, 240, c.costMs);
        EXPECT_EQ(shown(keeper.fps), c.expected) << "frames costing " << c.costMs << " ms";
    }
}

TEST(ShellFrameRate, ZeroIntervalKeepsTheFigure) {
    InstalledFakes fakes;
    fakes.clock.frozen = true;
    FrameRateKeeper keeper;
    run(keeper, fakes.clock, 240, 0);
    EXPECT_EQ(keeper.fps, 0.0f);
}

TEST(ShellFrameRate, LongFrameIsMadeUpBeforePacingResumes) {
    InstalledFakes fakes;
    FrameRateKeeper keeper;
    run(keeper, fakes.clock, 300, 0);
    fakes.clock.sleeps.clear();
    fakes.clock.now += 500;  // one frame far too long
    keeper.update();
    int idle = 0;
    for (int i = 0; i < 200 && (fakes.clock.sleeps.back() == 0); ++i) {
        ++idle;
        keeper.update();
    }
    // About 500 ms of frames go by without a wait; then every stamp is back on
    // the grid of the oldest stamp in the window.
    EXPECT_GE(idle, 27);
    EXPECT_LE(idle, 32);
    for (int i = 0; i < 130; ++i) {
        ASSERT_EQ(keeper.timeStamps.size(), FrameRateKeeper::WindowSize);
        const int oldest = keeper.timeStamps.front();
        keeper.update();
        EXPECT_EQ(keeper.timeStamps.back() - oldest, 1999) << "update " << i;
    }
    // From then on every 120 frames take 1999 ms again.
    const std::int64_t before = fakes.clock.now;
    run(keeper, fakes.clock, 1200, 0);
    EXPECT_EQ(fakes.clock.now - before, 10 * 1999);
}

TEST(ShellFrameRate, ClockWrapNeverMakesAWaitLongerThanItsTarget) {
    InstalledFakes fakes;
    fakes.clock.now = (std::int64_t{1} << 31) - 700;  // the 31-bit counter wraps during the run
    FrameRateKeeper keeper;
    run(keeper, fakes.clock, 400, 1);
    for (std::size_t i = 0; i < fakes.clock.sleeps.size(); ++i) {
        EXPECT_GE(fakes.clock.sleeps[i], 0) << "update " << i + 1;
        EXPECT_LE(fakes.clock.sleeps[i], 16) << "update " << i + 1;
    }
    EXPECT_EQ(shown(keeper.fps), "60.0fps");
}

}  // namespace

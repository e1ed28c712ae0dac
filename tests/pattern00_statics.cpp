// What the opening spell card remembers between calls and between battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pattern00_support.h"

using namespace phase0;

namespace {

constexpr int Yosei = static_cast<int>(BulletKind::Yosei);

// The sweep of the volley made by the last call, as the first emitter's
// dropped barrier shows it (that emitter sweeps with sign +1).
float volleySweep(const Phase0Run& run) {
    const std::vector<int> made = run.newBullets();
    EXPECT_GE(made.size(), 16u);
    if (made.size() < 2) return NAN;
    return run.b.bullets[made[1]].angle - Pi / 2;
}

}  // namespace

// The sweep starts at rest, rising, when the program starts, swings between
// 2pi/15 and -pi/30, and a second battle goes on from where the first left
// it rather than starting again.
TEST(Phase0Sweep, SwingsBetweenItsBoundsAndCarriesIntoTheNextBattle) {
    const bool fresh = !sweepReached();
    const float top = Pi * 2 / 15;
    const float bottom = -Pi / 30;

    Phase0Run run(1);
    run.runThrough(450);
    if (fresh) {
        EXPECT_EQ(run.b.bullets[run.newBullets()[1]].angle, 0.003f + Pi / 2);
    }

    // Sample every volley over most of the card and watch the swing.
    float highest = -10;
    float lowest = 10;
    int turns = 0;
    float previous = volleySweep(run);
    float step = 0;
    for (int t = 455; t <= 3000; t += 5) {
        run.runThrough(t);
        const float s = volleySweep(run);
        const float d = s - previous;
        // Five calls of 0.003 each, some of them back the other way at a turn.
        EXPECT_LE(std::fabs(d), 0.015f + 1e-5f) << "t = " << t;
        EXPECT_GE(std::fabs(d), 0.003f - 1e-5f) << "t = " << t;
        if (step != 0 && (d > 0) != (step > 0)) ++turns;
        step = d;
        highest = std::max(highest, s);
        lowest = std::min(lowest, s);
        previous = s;
    }
    EXPECT_LE(highest, top + 0.003f + 1e-5f);
    EXPECT_GE(highest, top - 0.015f);
    EXPECT_GE(lowest, bottom - 0.003f - 1e-5f);
    EXPECT_LE(lowest, bottom + 0.015f);
    EXPECT_GE(turns, 10);  // about 0.55 rad a swing at 0.003 a frame: 180 frames each way

    // Leave the battle at a volley well inside the swing, knowing the way it goes.
    int t = 3005;
    float s = NAN;
    float way = 0;
    for (;; t += 5) {
        run.runThrough(t);
        s = volleySweep(run);
        way = s - previous;
        previous = s;
        if (s > bottom + 0.05f && s < top - 0.05f && std::fabs(s) > 0.05f) break;
    }

    // A new battle, as the menu starts one: the sweep is not reset.
    run.restart(1);
    run.runThrough(450);
    const float next = volleySweep(run);
    EXPECT_NEAR(next, s + (way > 0 ? 0.003f : -0.003f), 1e-5f);
}

// The late streams' start is taken anew in every battle.
TEST(Phase0LateStart, IsTakenAnewInEachBattle) {
    auto firstYoseiAngle = [](Phase0Run& run) {
        for (int i : run.newBullets())
            if (run.b.bullets[i].kind == Yosei) return run.b.bullets[i].angle;
        return NAN;
    };

    Phase0Run run(2);
    while (run.b.phaseTimer < 200) run.frame(run.b.phaseTimer == 199 ? 40000 : 0);
    run.frame();
    EXPECT_EQ(firstYoseiAngle(run), Pi / 2);  // the streams begin straight down
    run.runThrough(400);
    run.runThrough(410);
    EXPECT_EQ(firstYoseiAngle(run), Pi / 2 - 210.0f * (Pi - 0.1f) / 150);

    run.restart(2);
    while (run.b.phaseTimer < 300) run.frame(run.b.phaseTimer == 299 ? 40000 : 0);
    run.frame();
    EXPECT_EQ(firstYoseiAngle(run), Pi / 2);
}

// What the opening spell card remembers between calls and between battles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pattern_support.h"

using namespace pattern_support;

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

    // Sample every volley over most of the card. Between two volleys the
    // sweep makes five steps of 0.003; when it turns within them, the steps
    // before the turn tell where it turned, which must be the first value
    // past the bound.
    int turns = 0;
    int way = 0;  // +1 rising, -1 falling; 0 until a full step shows it
    float previous = volleySweep(run);
    for (int t = 455; t <= 3000; t += 5) {
        run.runThrough(t);
        const float s = volleySweep(run);
        const float d = s - previous;
        SCOPED_TRACE(t);
        const float steps = d / 0.003f;  // net steps, -5..5 and odd
        ASSERT_NEAR(std::fabs(steps), std::round(std::fabs(steps)), 0.01f);
        ASSERT_LE(std::fabs(steps), 5.01f);
        if (way == 0) {
            if (std::fabs(steps) > 4.99f) way = steps > 0 ? 1 : -1;
        } else if (static_cast<float>(way) * steps < 4.99f) {
            const int before = static_cast<int>(std::lround((static_cast<float>(way) * steps + 5) / 2));
            const float turn = previous + static_cast<float>(way * before) * 0.003f;
            if (way > 0) {
                EXPECT_GT(turn, top - 1e-5f);
                EXPECT_LE(turn - 0.003f, top + 1e-5f);
            } else {
                EXPECT_LT(turn, bottom + 1e-5f);
                EXPECT_GE(turn + 0.003f, bottom - 1e-5f);
            }
            way = -way;
            ++turns;
        }
        previous = s;
    }
    EXPECT_GE(turns, 10);  // about 0.52 rad a swing at 0.003 a frame: 175 frames each way

    // Leave the battle at a volley well inside the swing, knowing the way it goes.
    int t = 3005;
    float s = NAN;
    for (;; t += 5) {
        ASSERT_LT(t, 3590) << "the sweep never came back inside its bounds";
        run.runThrough(t);
        s = volleySweep(run);
        way = s > previous ? 1 : -1;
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

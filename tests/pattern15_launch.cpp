// The final spell card's launch script: attack bullets stop at age 60 and
// relaunch at the age in their tag with the step of the sub-pattern running
// at that moment; walls never stop; in the last segment everything that comes
// of age turns Lasting.
#include <gtest/gtest.h>

#include <algorithm>

#include "pattern15_support.h"

using namespace phase15;

namespace {

float sumOf(float step, int times) {
    float s = 0;
    for (int i = 0; i < times; ++i) s = s + step;
    return s;
}

// The launch step the running sub-pattern gives, as a table by difficulty.
float expectedStep(int n, int d) {
    const float fd = static_cast<float>(d);
    const float steps[11] = {0,     0.1f, 0.075f, 0.15f, 0.15f, 0.09f + 0.01f * fd, 0.03f + 0.004f * fd,
                             0.05f, 0.1f, 0.04f,  0.011f + 0.001f * fd};
    return steps[n];
}

// A bullet put by hand in the last slot, clear of anything a sub-pattern's
// first frame makes.
EnemyBullet& plant(Battle& b, int state, int age, int tag, float speed) {
    EnemyBullet& e = b.bullets[Battle::BulletCapacity - 1];
    e = EnemyBullet{};
    e.state = state;
    e.kind = Barrier;
    e.x = 336;
    e.y = 360;
    e.angle = 1.0f;
    e.speed = speed;
    e.age = age;
    e.tag = tag;
    e.keepAge = 1000;
    return e;
}

}  // namespace

// Sub-pattern 1's first attack bullet (slot 0) and its fourth wall (slot 7,
// one that stays on the field), made on the card's first call, followed
// through the first segment.
TEST(Phase15Launch, FirstAttackFliesStopsWaitsAndLaunchesWallNeverStops) {
    FinaleRun run(2);
    run.frame();
    const EnemyBullet& attack = run.b.bullets[0];
    const EnemyBullet& wall = run.b.bullets[7];
    ASSERT_EQ(attack.tag, 480);
    ASSERT_EQ(wall.tag, -999);
    const float angle0 = attack.angle;
    const float wallAngle = wall.angle;

    run.runThrough(59);  // 60 moves at the spawn speed
    EXPECT_EQ(attack.speed, 5.0f);
    run.runThrough(60);
    EXPECT_EQ(attack.speed, 0.0f);  // seen at age 60 by this call, before its move
    const float parkedX = attack.x, parkedY = attack.y;
    run.runThrough(479);
    EXPECT_EQ(attack.speed, 0.0f);
    EXPECT_EQ(attack.x, parkedX);
    EXPECT_EQ(attack.y, parkedY);
    EXPECT_EQ(attack.angle, angle0);

    // From age 480 to 510: one step of 0.1 and a bend of 0.0001 a frame.
    float angle = angle0;
    for (int t = 480; t <= 512; ++t) {
        run.runThrough(t);
        const int steps = std::min(t, 510) - 479;
        EXPECT_EQ(attack.speed, sumOf(0.1f, steps)) << t;
        if (t <= 510) angle = angle - 0.0001f;
        EXPECT_EQ(attack.angle, angle) << t;
    }
    EXPECT_FLOAT_EQ(attack.speed, 3.1f);

    EXPECT_EQ(wall.state, Lasting);
    EXPECT_EQ(wall.speed, 1.0f);
    EXPECT_EQ(wall.angle, wallAngle);
    EXPECT_EQ(wall.age, 513);
}

// The step comes from the sub-pattern running on the frame of the step, not
// from the one that made the bullet: a bullet mid-launch is planted at each
// segment start of a Lunatic card and gains that segment's step.
TEST(Phase15Launch, StepBelongsToTheRunningSubPattern) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        FinaleRun run(3);
        platform::seedRandom(seed);
        plant(run.b, Lasting, 100, 90, 0.5f);
        run.frame();
        for (int k = 0; k <= 9; ++k) {
            if (k > 0) {
                run.clearStore();
                plant(run.b, Lasting, 100, 90, 0.5f);
                run.jumpToSegment(k);
            }
            const int n = subPatternOfFirstFrame(run.b);
            SCOPED_TRACE("seed " + std::to_string(seed) + " segment " + std::to_string(k) + " sub-pattern " +
                         std::to_string(n));
            const EnemyBullet& e = run.b.bullets[Battle::BulletCapacity - 1];
            EXPECT_EQ(e.speed, 0.5f + expectedStep(n, 3));
            EXPECT_EQ(e.angle, n <= 2 ? 1.0f - 0.0001f : 1.0f);
            EXPECT_EQ(e.state, Lasting);
        }
    }
}

// The rules' order on the stopping frame: a tag of 0 or more stops the bullet;
// in the last segment the bullet then turns Lasting and takes no step, even
// with a launch window that covers that frame; before it, it stays faint.
TEST(Phase15Launch, AgeSixtyStopsAndInTheLastSegmentTurnsLasting) {
    struct Case {
        int segment;  // 0: sub-pattern 1 runs; 5: sub-pattern 10 (Normal)
        int tag;
        int state;
        float speed;
    };
    const Case cases[] = {
        {0, 60, FaintLasting, 0.1f},  // stopped, then a first step
        {0, 100, FaintLasting, 0},    // stopped
        {0, -999, FaintLasting, 2},   // a wall keeps going
        {5, 60, Lasting, 0},          // stopped and no step
        {5, 100, Lasting, 0},
        {5, -999, Lasting, 2},        // turns Lasting, keeps going
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("segment " + std::to_string(c.segment) + " tag " + std::to_string(c.tag));
        FinaleRun run(1);
        platform::seedRandom(1);
        if (c.segment == 0) {
            plant(run.b, FaintLasting, 60, c.tag, 2);
            run.frame();
        } else {
            run.frame();
            run.clearStore();
            plant(run.b, FaintLasting, 60, c.tag, 2);
            run.jumpToSegment(c.segment);
            ASSERT_EQ(subPatternOfFirstFrame(run.b), 10);
        }
        const EnemyBullet& e = run.b.bullets[Battle::BulletCapacity - 1];
        EXPECT_EQ(e.state, c.state);
        EXPECT_EQ(e.speed, c.speed);
        EXPECT_EQ(e.age, 61);
    }
}

// Talismans of the last segment: faint until age 60, then Lasting, standing
// still until u = 300 and creeping off from there.
TEST(Phase15Launch, TalismansTurnDangerousAtSixtyAndLaunchTogether) {
    FinaleRun run(3);
    platform::seedRandom(5);
    run.frame();
    run.clearStore();
    run.jumpToSegment(9);
    ASSERT_EQ(subPatternOfFirstFrame(run.b), 10);
    const int slot = run.newBullets().at(0);
    const EnemyBullet& e = run.b.bullets[slot];
    const float x0 = e.x, y0 = e.y;
    ASSERT_EQ(e.state, FaintLasting);
    for (int u = 1; u <= 330; ++u) {
        run.b.phaseTimer = 8100 + u;
        run.b.pattern15(0, 0);
        EXPECT_EQ(e.state, u < 60 ? FaintLasting : Lasting) << u;
        if (u < 300) {
            ASSERT_EQ(e.speed, 0.0f) << u;
            ASSERT_EQ(e.x, x0);
            ASSERT_EQ(e.y, y0);
        }
    }
    EXPECT_EQ(e.speed, sumOf(0.011f + 0.001f * 3, 31));
    EXPECT_NEAR(e.speed, 0.434f, 1e-5);
}

// The turning-squares card's bullets: the random singles of each cycle, their
// brake-turn-restart script by difficulty, and the aimed triplet streams.
#include <gtest/gtest.h>

#include <string>

#include "pattern12_support.h"

using namespace phase12;

namespace {

struct Schedule {
    int first, step, last;  // cycle frames of the random bullets
};
constexpr Schedule randomSchedule[4] = {{96, 8, 352}, {92, 4, 356}, {90, 3, 357}, {90, 2, 358}};

}  // namespace

class Phase12ByDifficulty : public testing::TestWithParam<int> {};

// One random bullet on each frame of the difficulty's rhythm, from the boss,
// its speed drawn before its angle; all of them vanish at c = 420.
TEST_P(Phase12ByDifficulty, RandomBulletsComeOnTheirRhythmWithSeededSpeedAndAngle) {
    const int d = GetParam();
    const Schedule sched = randomSchedule[d];
    const unsigned seed = 424242 + d;
    platform::seedRandom(seed);
    struct Draw {
        int speed, angle;
    };
    std::vector<Draw> draws;
    for (int c = sched.first; c <= sched.last; c += sched.step) {
        int s = RandomUpTo(5 * d + 10);
        int a = RandomUpTo(62831);
        draws.push_back({s, a});
    }

    Phase12Run run(d);
    platform::seedRandom(seed);
    std::size_t next = 0;
    for (int t = 0; t <= 419; ++t) {
        const float bx = run.b.bossX, by = run.b.bossY;
        run.frame();
        const std::vector<int> made = run.newBullets(1);
        const bool due = t >= sched.first && t <= sched.last && (t - sched.first) % sched.step == 0;
        ASSERT_EQ(made.size(), due ? 1u : 0u) << "t = " << t;
        if (!due) continue;
        SCOPED_TRACE(t);
        const Draw r = draws[next++];
        const EnemyBullet& e = run.b.bullets[made[0]];
        EXPECT_EQ(e.state, Normal);
        EXPECT_EQ(e.kind, d == 0 ? Small : Yosei);
        EXPECT_EQ(e.colour, 4);
        EXPECT_EQ(e.keepAge, 240);
        EXPECT_EQ(e.grazeLeft, 1);
        EXPECT_EQ(e.driftX, 0.0f);
        EXPECT_EQ(e.driftY, 0.0f);
        EXPECT_EQ(e.speed, 1.5f + static_cast<float>(r.speed) / 10);
        EXPECT_EQ(e.angle, static_cast<float>(r.angle) / 10000);
        // Made after the first move of its call: it has moved once.
        EXPECT_EQ(e.x, bx + cosF(e.angle) * e.speed);
        EXPECT_EQ(e.y, by + sinF(e.angle) * e.speed);
    }
    EXPECT_EQ(next, draws.size());
    EXPECT_GT(run.liveBullets(1), 0);
    run.frame();  // c = 420
    EXPECT_EQ(run.liveBullets(1), 0);
}

// The first random bullet of the card, followed through its life: it keeps
// its speed for 60 frames, brakes for 30, turns on frame 90 and regains speed
// on the 15 frames from 105 (re-aiming on Hard and Lunatic on each of them).
TEST_P(Phase12ByDifficulty, RandomBulletBrakesTurnsAndSetsOffAgain) {
    const int d = GetParam();
    const bool homing = d >= 2;
    const int t0 = randomSchedule[d].first;
    Phase12Run run(d);
    platform::seedRandom(7 + d);
    run.runThrough(t0);
    const EnemyBullet& e = run.b.bullets[0];
    ASSERT_EQ(e.tag, 1);
    ASSERT_EQ(e.age, 1);
    const float s0 = e.speed;
    const float a0 = e.angle;

    run.runThrough(t0 + 59);
    EXPECT_EQ(e.age, 119);
    EXPECT_EQ(e.speed, s0);
    run.runThrough(t0 + 60);
    EXPECT_FLOAT_EQ(e.speed, s0 - 0.04f);
    run.runThrough(t0 + 89);
    EXPECT_NEAR(e.speed, std::max(0.0f, s0 - 1.2f), 1e-5);
    EXPECT_EQ(e.angle, a0);

    // The turn, seen from where the first move of that call leaves it.
    run.px = 100;
    run.py = 600;
    Point at = moved(e);
    run.runThrough(t0 + 90);
    EXPECT_EQ(e.speed, 0.0f);
    EXPECT_EQ(e.angle, homing ? aim(at.x, at.y, 100, 600) : a0 + Pi);
    const Point rest = {e.x, e.y};

    run.runThrough(t0 + 104);
    EXPECT_EQ(e.speed, 0.0f);
    for (int k = 105; k <= 119; ++k) {
        run.px = 100 + 20.0f * static_cast<float>(k - 105);  // the player moves
        at = moved(e);
        const float before = e.angle;
        run.runThrough(t0 + k);
        SCOPED_TRACE(k);
        EXPECT_NEAR(e.speed, 0.01f * static_cast<float>(d) * static_cast<float>(k - 104), 1e-5);
        EXPECT_EQ(e.angle, homing ? aim(at.x, at.y, run.px, run.py) : before);
    }
    // Its final speed is 0.15 d: nothing on Easy, where it has stayed put.
    EXPECT_NEAR(e.speed, 0.15f * static_cast<float>(d), 1e-5);
    EXPECT_EQ(e.state, Normal);
    if (d == 0) {
        EXPECT_EQ(e.x, rest.x);
        EXPECT_EQ(e.y, rest.y);
    } else {
        EXPECT_NE(e.x, rest.x);
    }
}

// Every five frames from c = 480, n triplets spread round the boss, the
// middle of the first aimed straight at the player; each bullet then moves
// twice a frame.
TEST_P(Phase12ByDifficulty, AimedTripletStreams) {
    const int d = GetParam();
    constexpr int streams[4] = {1, 4, 6, 8};
    const int n = streams[d];
    Phase12Run run(d);
    run.px = 200;
    run.py = 650;
    run.runThrough(479);
    EXPECT_EQ(run.liveBullets(0), 0);
    for (int t = 480; t <= 490; ++t) {
        const float bx = run.b.bossX, by = run.b.bossY;
        run.frame();
        const std::vector<int> made = run.newBullets(0);
        SCOPED_TRACE(t);
        if (t % 5 != 0) {
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(made.size(), static_cast<std::size_t>(3 * n));
        const float toPlayer = aim(bx, by, run.px, run.py);
        for (int s = 0; s < n; ++s) {
            for (int k = 0; k < 3; ++k) {
                const EnemyBullet& e = run.b.bullets[made[3 * s + k]];
                EXPECT_EQ(e.state, Normal);
                EXPECT_EQ(e.kind, Small);
                EXPECT_EQ(e.colour, 7);
                EXPECT_EQ(e.speed, 3.0f);
                EXPECT_EQ(e.keepAge, 10);
                EXPECT_EQ(e.grazeLeft, 1);
                EXPECT_NEAR(e.angle, toPlayer + 2 * Pi * s / n + (k - 1) * Pi / 20, 1e-5);
                EXPECT_EQ(e.x, bx + cosF(e.angle) * 3.0f);
                EXPECT_EQ(e.y, by + sinF(e.angle) * 3.0f);
            }
        }
        EXPECT_EQ(run.b.bullets[made[1]].angle, toPlayer);
        run.px += 37;  // the next volley aims afresh
    }

    // Two moves on every later frame.
    const int slot = run.newBullets(0).empty() ? -1 : run.newBullets(0)[0];
    ASSERT_GE(slot, 0);
    const EnemyBullet before = run.b.bullets[slot];
    run.frame();
    const EnemyBullet& after = run.b.bullets[slot];
    EXPECT_EQ(after.age, 3);
    EnemyBullet once = before;
    const Point p1 = moved(once);
    once.x = p1.x;
    once.y = p1.y;
    const Point p2 = moved(once);
    EXPECT_EQ(after.x, p2.x);
    EXPECT_EQ(after.y, p2.y);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase12ByDifficulty, testing::Values(0, 1, 2, 3),
                         pattern_support::nameByDifficulty);

// Phase 9: dense kodama rings in a random turn, braking from speed 5 to 2.
#include <gtest/gtest.h>

#include <vector>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Kodama = static_cast<int>(BulletKind::Kodama);
constexpr int Normal = static_cast<int>(BulletState::Normal);

constexpr int ringSize[4] = {80, 100, 116, 108};

float drawnAngle() {
    int r = RandomUpTo(62831);
    return static_cast<float>(r) / 10000;
}

}  // namespace

class Phase9ByDifficulty : public testing::TestWithParam<int> {};

// Rings on the seconds (and, on Lunatic, the half seconds), each turned by its
// own draw, each with one sound; the first on the first call, which also
// starts the phase.
TEST_P(Phase9ByDifficulty, RingsOnTheSecondsEachWithItsOwnTurnAndSound) {
    const int d = GetParam();
    const int m = ringSize[d];
    const bool lunatic = d == 3;
    const unsigned seed = 9009 + static_cast<unsigned>(d);
    platform::seedRandom(seed);
    std::vector<float> bases;
    for (int i = 0; i < 6; ++i) bases.push_back(drawnAngle());

    VolleyRun run(9, d);
    ASSERT_EQ(run.b.state, static_cast<int>(BattleState::Idle));
    platform::seedRandom(seed);
    SoundLog sounds;
    std::size_t ring = 0;
    for (int t = 0; t <= 150; ++t) {
        const float bx = run.b.bossX;
        const float by = run.b.bossY;
        run.frame();
        SCOPED_TRACE(t);
        if (t == 0) {
            EXPECT_EQ(run.b.timeLeft, 40);
            EXPECT_EQ(run.b.bossHp, 40000);
            EXPECT_EQ(run.b.bossMaxHp, 40000);
            EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
            EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::ToTop));
            EXPECT_EQ(run.b.moveMode, 1);
        }
        const std::vector<int> made = run.newBullets();
        const bool fires = t % 60 == 0 || (lunatic && t % 60 == 30);
        ASSERT_EQ(made.size(), fires ? static_cast<std::size_t>(m) : 0u);
        ASSERT_EQ(sounds.count(ShotSound1), fires ? 1 : 0);
        if (!fires) continue;
        const float base = bases[ring++];
        for (int i = 0; i < m; ++i) {
            SCOPED_TRACE(i);
            const EnemyBullet& e = run.b.bullets[made[static_cast<std::size_t>(i)]];
            EXPECT_EQ(e.state, Normal);
            EXPECT_EQ(e.kind, Kodama);
            EXPECT_EQ(e.colour, 7);
            EXPECT_EQ(e.speed, 5.0f);
            EXPECT_EQ(e.keepAge, 10);
            EXPECT_EQ(e.tag, 0);
            EXPECT_EQ(e.angle, Pi * 2 * static_cast<float>(i) / static_cast<float>(m) + base);
            expectSpawnDefaults(e);
            expectMovedOnceFrom(e, bx, by);
        }
    }
    EXPECT_EQ(ring, lunatic ? 6u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase9ByDifficulty, testing::Values(0, 1, 2, 3), nameByDifficulty);

// Speed 5 through age 59, less 0.1 on each call that sees ages 60 to 89, and
// the speed so reached (about 2) for good; the course never changes.
TEST(Phase9Brake, FromFiveToTwoBetweenAges60And89) {
    VolleyRun run(9, 1);
    run.frame();
    // A ring bullet heading straight down or nearly so stays on the field longest.
    int slot = -1;
    for (int i : run.newBullets()) {
        const float a = run.b.bullets[i].angle;
        const float down = a > Pi * 2 ? a - Pi * 2 : a;
        if (down > Pi / 2 - 0.05f && down < Pi / 2 + 0.05f) slot = i;
    }
    ASSERT_GE(slot, 0);
    const EnemyBullet& e = run.b.bullets[slot];
    const float course = e.angle;
    float speed = 5;
    for (int a = 1; a <= 110; ++a) {
        const float x = e.x;
        const float y = e.y;
        run.frame();  // the call that saw age a
        SCOPED_TRACE(a);
        ASSERT_EQ(e.state, Normal);
        if (a >= 60 && a <= 89) speed = speed - 0.1f;
        EXPECT_EQ(e.speed, speed);
        EXPECT_EQ(e.angle, course);
        expectMovedOnceFrom(e, x, y);
    }
    EXPECT_NEAR(speed, 2.0f, 1e-5f);
    EXPECT_GT(speed, 0.0f);
}

// With the store full a ring is left out but still sounds and still takes its
// draw, so the next ring turns as it would have.
TEST(Phase9Store, FullStoreLeavesGapsButKeepsSoundAndDraws) {
    const unsigned seed = 99;
    platform::seedRandom(seed);
    const float first = drawnAngle();
    const float second = drawnAngle();
    VolleyRun run(9, 0);
    run.fillStore();
    run.b.bullets[40].state = 0;
    platform::seedRandom(seed);
    SoundLog sounds;
    run.frame();
    EXPECT_EQ(sounds.count(ShotSound1), 1);
    ASSERT_EQ(run.newBullets().size(), 1u);
    EXPECT_EQ(run.b.bullets[40].angle, first);  // i = 0 took the one free slot
    for (int i = 0; i < Battle::BulletCapacity; ++i) run.b.bullets[i].state = 0;
    run.runThrough(60);
    ASSERT_EQ(run.newBullets().size(), 80u);
    EXPECT_EQ(run.b.bullets[0].angle, second);
}

// The whole phase: row 9 from the first call, the boss never moves, the
// phase ends when its 40 seconds run out and the boss then heads for the top.
TEST(Phase9Whole, RunsFortySecondsWithTheBossStillThenGoesToTheTop) {
    const WholePhase w = runWholePhase(9, 3, 0.0f, 700.0f);
    EXPECT_EQ(w.firstTimeLeft, 40);
    EXPECT_EQ(w.firstHp, 40000);
    EXPECT_EQ(w.firstState, static_cast<int>(BattleState::Active));
    EXPECT_EQ(w.firstEndMove, static_cast<int>(EndMove::ToTop));
    EXPECT_EQ(w.firstMoveMode, 1);
    EXPECT_EQ(w.calls, 40 * 60 - 1);
    EXPECT_EQ(w.bossMoves, 0);
    EXPECT_EQ(w.bossXAtEnd, 336.0f);
    EXPECT_EQ(w.bossYAtEnd, 150.0f);
}

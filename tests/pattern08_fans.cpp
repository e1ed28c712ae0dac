// Phase 8: stacked talisman fans that open at ages 45 and 75, the swing of
// their directions, and the late stream and tama.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Small = static_cast<int>(BulletKind::Small);
constexpr int Barrier = static_cast<int>(BulletKind::Barrier);
constexpr int Tama = static_cast<int>(BulletKind::Tama);
constexpr int Ofuda = static_cast<int>(BulletKind::Ofuda);
constexpr int Normal = static_cast<int>(BulletState::Normal);

constexpr int fanSize[4] = {5, 5, 7, 7};
constexpr int middleTag[4] = {2, 2, 3, 3};
constexpr float splitDivisor[4] = {3.12f, 3.12f, 3.05f, 3.05f};
constexpr int streamWays[4] = {0, 3, 4, 6};
constexpr int tamaCount[4] = {0, 0, 1, 2};

void expectFromBoss(const EnemyBullet& e, float bx, float by) {
    EXPECT_EQ(e.state, Normal);
    EXPECT_EQ(e.keepAge, 10);
    expectSpawnDefaults(e);
    expectMovedOnceFrom(e, bx, by);
}

// The fan volley of the last call, `made` in slot (= spawn) order from `at`:
// eight stacks of n talismans tagged 0..n-1 along g*pi/4 + pi/8 + swing.
void expectFans(const Battle& b, const std::vector<int>& made, std::size_t at, int d, float swing, float tolerance) {
    const int n = fanSize[d];
    ASSERT_GE(made.size(), at + 8 * static_cast<std::size_t>(n));
    for (int g = 0; g < 8; ++g) {
        for (int j = 0; j < n; ++j) {
            SCOPED_TRACE(g * 100 + j);
            const EnemyBullet& e = b.bullets[made[at++]];
            EXPECT_EQ(e.kind, Ofuda);
            EXPECT_EQ(e.colour, 1);
            EXPECT_EQ(e.speed, 5.0f);
            EXPECT_EQ(e.tag, j);
            EXPECT_NEAR(e.angle, static_cast<float>(g) * Pi / 4 + Pi / 8 + swing, tolerance);
            expectFromBoss(e, b.bossX, b.bossY);
        }
    }
}

}  // namespace

class Phase8ByDifficulty : public testing::TestWithParam<int> {};

// The first call starts the card and throws the full fan volley with its
// sound; nothing else until t = 600.
TEST_P(Phase8ByDifficulty, FirstCallStartsTheCardWithAFullFanVolley) {
    const int d = GetParam();
    VolleyRun run(8, d);
    ASSERT_EQ(run.b.state, static_cast<int>(BattleState::Idle));
    SoundLog sounds;
    run.frame();
    EXPECT_EQ(run.b.timeLeft, 50);
    EXPECT_EQ(run.b.bossHp, 50000);
    EXPECT_EQ(run.b.bossMaxHp, 50000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(run.b.moveMode, 0);
    EXPECT_EQ(run.b.phaseTimer, 1);
    EXPECT_EQ(sounds.count(ShotSound1), 1);

    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), 8u * static_cast<std::size_t>(fanSize[d]));
    expectFans(run.b, made, 0, d, 0, 0);
    // Exactly the angles, no swing yet.
    EXPECT_EQ(run.b.bullets[made[0]].angle, Pi / 8);

    // Every eighth frame a volley and its sound, nothing in between.
    for (int t = 1; t < 600; ++t) {
        run.frame();
        SCOPED_TRACE(t);
        const std::size_t expected = t % 8 == 0 ? 8u * static_cast<std::size_t>(fanSize[d]) : 0u;
        ASSERT_EQ(run.newBullets().size(), expected);
        ASSERT_EQ(sounds.count(ShotSound1), t % 8 == 0 ? 1 : 0);
    }
}

// At t = 600 the fans point along the axes and diagonals, and the stream and
// the tama start in the same call, after the fans; no other sound.
TEST_P(Phase8ByDifficulty, LateStreamAndTamaStartAtSixHundred) {
    const int d = GetParam();
    const unsigned seed = 8008 + static_cast<unsigned>(d);
    platform::seedRandom(seed);
    std::vector<float> tamaAngles;
    for (int k = 0; k < 4; ++k) {
        int r = RandomUpTo(62831);
        tamaAngles.push_back(static_cast<float>(r) / 10000);
    }

    VolleyRun run(8, d);
    run.runThrough(599);
    platform::seedRandom(seed);
    SoundLog sounds;
    run.frame();
    EXPECT_EQ(sounds.count(ShotSound1), 1);
    const std::vector<int> made = run.newBullets();
    const std::size_t fans = 8 * static_cast<std::size_t>(fanSize[d]);
    const int w = streamWays[d];
    ASSERT_EQ(made.size(), fans + static_cast<std::size_t>(w + tamaCount[d]));
    expectFans(run.b, made, 0, d, -Pi / 8, 1e-5f);

    const float turn = 600.0f * 4.141593f / 100;
    for (int i = 0; i < w; ++i) {
        SCOPED_TRACE(i);
        const EnemyBullet& e = run.b.bullets[made[fans + static_cast<std::size_t>(i)]];
        EXPECT_EQ(e.kind, Small);
        EXPECT_EQ(e.colour, 7);
        EXPECT_EQ(e.speed, 4.0f);
        EXPECT_EQ(e.tag, -1);
        EXPECT_EQ(e.angle, Pi * 2 * static_cast<float>(i) / static_cast<float>(w) + turn);
        expectFromBoss(e, run.b.bossX, run.b.bossY);
    }
    for (int k = 0; k < tamaCount[d]; ++k) {
        SCOPED_TRACE(k);
        const EnemyBullet& e = run.b.bullets[made[fans + static_cast<std::size_t>(w + k)]];
        EXPECT_EQ(e.kind, Tama);
        EXPECT_EQ(e.colour, 4);
        EXPECT_EQ(e.speed, 2.0f);
        EXPECT_EQ(e.tag, -10);
        EXPECT_EQ(e.angle, tamaAngles[static_cast<std::size_t>(k)]);
        expectFromBoss(e, run.b.bossX, run.b.bossY);
    }

    // Then: the stream every third frame, the tama every twentieth.
    for (int t = 601; t <= 640; ++t) {
        run.frame();
        SCOPED_TRACE(t);
        std::size_t expected = 0;
        if (t % 8 == 0) expected += fans;
        if (t % 3 == 0) expected += static_cast<std::size_t>(w);
        if (t % 20 == 0) expected += static_cast<std::size_t>(tamaCount[d]);
        ASSERT_EQ(run.newBullets().size(), expected);
    }
}

// A fan leaves as one stack and opens around its middle talisman by
// (tag - c) * pi / D on the calls that see ages 45 and 75.
TEST_P(Phase8ByDifficulty, FansOpenAroundTheirMiddleAtAges45And75) {
    const int d = GetParam();
    const int n = fanSize[d];
    VolleyRun run(8, d);
    run.frame();
    // The first fan: slots 0..n-1, along pi/8.
    auto expectTurns = [&](int turns) {
        for (int j = 0; j < n; ++j) {
            SCOPED_TRACE(j);
            float a = Pi / 8;
            for (int k = 0; k < turns; ++k) a = a + static_cast<float>(j - middleTag[d]) * Pi / splitDivisor[d];
            EXPECT_EQ(run.b.bullets[j].angle, a);
            EXPECT_EQ(run.b.bullets[j].tag, j);
        }
    };
    run.runThrough(44);
    expectTurns(0);
    // Still one stack.
    for (int j = 1; j < n; ++j) {
        EXPECT_EQ(run.b.bullets[j].x, run.b.bullets[0].x);
        EXPECT_EQ(run.b.bullets[j].y, run.b.bullets[0].y);
    }
    run.runThrough(45);
    expectTurns(1);
    run.runThrough(74);
    expectTurns(1);
    run.runThrough(75);
    expectTurns(2);
    run.runThrough(76);
    expectTurns(2);
    EXPECT_EQ(run.b.bullets[middleTag[d]].angle, Pi / 8);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase8ByDifficulty, testing::Values(0, 1, 2, 3), nameByDifficulty);

// A stream bullet brakes by 0.08 a frame from age 45, stands still from 90
// to 150, and leaves again along its old course as a barrier bullet.
TEST(Phase8Stream, BrakesStopsAndRestartsAsABarrier) {
    struct Row {
        int d;
        float restart;
    };
    for (Row row : {Row{1, 2.0f}, Row{3, 3.5f}}) {
        SCOPED_TRACE(row.d);
        VolleyRun run(8, row.d);
        run.runThrough(600);
        // The first stream bullet of t = 600.
        int slot = -1;
        for (int i : run.newBullets())
            if (run.b.bullets[i].tag == -1) {
                slot = i;
                break;
            }
        ASSERT_GE(slot, 0);
        const EnemyBullet& e = run.b.bullets[slot];
        const float course = e.angle;
        float speed = 4;
        float stopX = 0, stopY = 0;
        for (int a = 1; a <= 160; ++a) {
            run.frame();  // the call that saw age a
            SCOPED_TRACE(a);
            ASSERT_EQ(e.state, Normal);
            if (a >= 45 && a <= 89) speed = speed - 0.08f;
            if (a == 90) speed = 0;
            if (a == 150) speed = row.restart;
            EXPECT_EQ(e.speed, speed);
            EXPECT_EQ(e.kind, a >= 150 ? Barrier : Small);
            EXPECT_EQ(e.angle, course);
            if (a == 90) {
                stopX = e.x;
                stopY = e.y;
            }
            if (a > 90 && a < 150) {
                EXPECT_EQ(e.x, stopX);
                EXPECT_EQ(e.y, stopY);
            }
        }
    }
}

// The swing: none before t = 300, then a cosine of pi/8 either way over 1200
// frames starting from zero.
TEST(Phase8Swing, FanDirectionsSwingFromThreeHundred) {
    VolleyRun run(8, 0);
    // Four frames from a zero of the cosine.
    const float nudge = static_cast<float>(std::sin(4 * 3.14159265358979 / 600)) * Pi / 8;
    struct Row {
        int t;
        float swing;
        float tolerance;
    };
    const Row rows[] = {
        {296, 0, 0},          {304, -nudge, 1e-5f},   {600, -Pi / 8, 1e-5f},
        {896, -nudge, 1e-5f}, {904, nudge, 1e-5f},    {1200, Pi / 8, 1e-5f},
    };
    for (const Row& row : rows) {
        run.runThrough(row.t);
        SCOPED_TRACE(row.t);
        std::vector<int> made = run.newBullets();
        std::vector<int> fans;
        for (int i : made)
            if (run.b.bullets[i].kind == Ofuda) fans.push_back(i);
        expectFans(run.b, fans, 0, 0, row.swing, row.tolerance);
    }
}

// With the store full the fans are left out but their sound still plays
// every eighth frame, and a tama that finds no slot draws no angle.
TEST(Phase8Store, FullStoreKeepsTheSoundAndDrawsNothing) {
    VolleyRun run(8, 3);
    run.runThrough(599);
    const unsigned seed = 88;
    platform::seedRandom(seed);
    SoundLog sounds;
    for (int t = 600; t < 624; ++t) {
        run.fillStore();  // bullets leaving the field would free slots
        run.frame();
        EXPECT_EQ(run.newBullets().size(), 0u);
        EXPECT_EQ(sounds.count(ShotSound1), t % 8 == 0 ? 1 : 0);
    }
    const int next = RandomUpTo(62831);
    platform::seedRandom(seed);
    EXPECT_EQ(next, RandomUpTo(62831));
}

// The whole card: row 8 from the first call, the boss never moves, and it
// ends when its 50 seconds run out.
TEST(Phase8Whole, RunsFiftySecondsWithTheBossStill) {
    const WholePhase w = runWholePhase(8, 3, 0.0f, 700.0f);
    EXPECT_EQ(w.firstTimeLeft, 50);
    EXPECT_EQ(w.firstHp, 50000);
    EXPECT_EQ(w.firstState, static_cast<int>(BattleState::Active));
    EXPECT_EQ(w.firstEndMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(w.firstMoveMode, 0);
    EXPECT_EQ(w.calls, 50 * 60 - 1);
    EXPECT_EQ(w.bossMoves, 0);
    EXPECT_EQ(w.bossXAtEnd, 336.0f);
    EXPECT_EQ(w.bossYAtEnd, 150.0f);
}

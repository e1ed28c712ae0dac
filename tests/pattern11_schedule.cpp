// Phase 11's rings and figure-eight shikigami: the first call, the colour
// sequence, the shikigami's path and where their rings start, the boss's
// moves and the order of the random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pattern10_support.h"

using namespace phase10;

namespace {

constexpr int Small = static_cast<int>(BulletKind::Small);
constexpr int Barrier = static_cast<int>(BulletKind::Barrier);
constexpr int Normal = static_cast<int>(BulletState::Normal);

constexpr int ringWidth[4] = {20, 32, 32, 48};

PhaseRun newRun(int d) { return PhaseRun(11, d); }

float sinf64(float v) { return static_cast<float>(std::sin(static_cast<double>(v))); }

// Where a shikigami stands after the mover of the call with timer t; side +1
// for the first, -1 for the second.
Point onPath(int t, float side) {
    const float ft = static_cast<float>(t);
    return {336 + side * 300 * sinf64(ft * Pi / 240), 150 + 100 * sinf64(ft * Pi / 120)};
}

// Checks one volley made by the last call: w directions from `base`, each the
// boss's small bullet, then one barrier per shikigami from its place.
void expectVolley(const PhaseRun& run, int w, float base, int colour, Point boss, const std::vector<Point>& shikigami) {
    const std::vector<int> made = run.newBullets();
    const std::size_t per = 1 + shikigami.size();
    ASSERT_EQ(made.size(), per * static_cast<std::size_t>(w));
    for (int k = 0; k < w; ++k) {
        SCOPED_TRACE(k);
        const float angle = Pi * 2 / static_cast<float>(w) * static_cast<float>(k) + base;
        for (std::size_t j = 0; j < per; ++j) {
            const EnemyBullet& e = run.b.bullets[made[static_cast<std::size_t>(k) * per + j]];
            const Point from = j == 0 ? boss : shikigami[j - 1];
            EXPECT_EQ(e.kind, j == 0 ? Small : Barrier);
            EXPECT_EQ(e.state, Normal);
            EXPECT_EQ(e.angle, angle);
            EXPECT_EQ(e.speed, 3.0f);
            EXPECT_EQ(e.colour, colour);
            EXPECT_EQ(e.keepAge, 10);
            EXPECT_EQ(e.tag, 0);
            EXPECT_EQ(e.grazeLeft, 1);
            EXPECT_EQ(e.driftX, 0.0f);
            EXPECT_EQ(e.driftY, 0.0f);
            const Point m = movedOnce(from.x, from.y, angle, 3);
            EXPECT_EQ(e.x, m.x);
            EXPECT_EQ(e.y, m.y);
        }
    }
}

}  // namespace

class Phase11ByDifficulty : public testing::TestWithParam<int> {};

// The first call is the one that finds the boss Idle: the row, the timer at
// 0, the shikigami at the centre of the path, and the first rings in colour
// 0 from the boss and from (336, 150); no boss move yet.
TEST_P(Phase11ByDifficulty, FirstCallStartsOnIdleMakesShikigamiAndFiresColourZero) {
    const int d = GetParam();
    const bool two = d >= 2;
    PhaseRun run = newRun(d);
    ASSERT_EQ(run.b.state, static_cast<int>(BattleState::Idle));
    const Point boss = {run.b.bossX, run.b.bossY};

    platform::seedRandom(1100 + static_cast<unsigned>(d));
    const int draw = RandomUpTo(62831);
    platform::seedRandom(1100 + static_cast<unsigned>(d));
    SoundCapture sounds;
    run.frame();
    EXPECT_EQ(sounds.sinceLastLook().shot1, 1);

    EXPECT_EQ(run.b.phaseTimer, 1);
    EXPECT_EQ(run.b.timeLeft, 40);
    EXPECT_EQ(run.b.bossHp, 40000);
    EXPECT_EQ(run.b.bossMaxHp, 40000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(run.b.moveMode, 1);
    EXPECT_EQ(run.b.moveFrames, 0);

    ASSERT_EQ(run.liveShikigami(), two ? 2 : 1);
    for (int i = 0; i < (two ? 2 : 1); ++i) {
        const Shikigami& s = run.b.shikigami[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.state, 1);  // drawn plain; neither shootable nor harmful
        EXPECT_EQ(s.x, 336.0f);
        EXPECT_EQ(s.y, 150.0f);
        EXPECT_EQ(s.angle, i == 0 ? Pi / 30 : -Pi / 30);
        EXPECT_EQ(s.speed, 0.0f);
        EXPECT_EQ(s.driftX, 0.0f);
        EXPECT_EQ(s.driftY, 0.0f);
        EXPECT_EQ(s.age, 0);
    }

    std::vector<Point> from(two ? 2 : 1, Point{336, 150});
    expectVolley(run, ringWidth[d], static_cast<float>(draw) / 10000, 0, boss, from);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase11ByDifficulty, testing::Values(0, 1, 2, 3), difficultyName);

// Over a whole figure-eight on Hard: a volley every 30 frames with the colour
// stepping through 0..7, the shikigami rings leaving from where the previous
// frame put them, the shikigami on their mirrored paths and spinning, and the
// boss's first move at 120 drawn before that frame's ring.
TEST(Phase11Path, VolleysFollowTheShikigamiOnMirroredFigureEights) {
    const int d = 2;
    platform::seedRandom(1111);
    PhaseRun run = newRun(d);
    run.frame();
    // The spin as the shikigami add it up, a step a call.
    float spin[2] = {Pi / 30, -Pi / 30};
    SoundCapture sounds;
    for (int t = 1; t <= 480; ++t) {
        SCOPED_TRACE(t);
        const Point boss = {run.b.bossX, run.b.bossY};
        const bool volley = t % 30 == 0;
        const bool move = t % 120 == 0;
        int draw = -1;
        if (volley) {
            const unsigned seed = 5000 + static_cast<unsigned>(t);
            platform::seedRandom(seed);
            if (move) {
                // The move's draws come first: x, y, and near a side the turn back.
                RandomUpTo(2000);
                RandomUpTo(1000);
                if (boss.x < 168 || boss.x > 504) RandomUpTo(2);
            }
            draw = RandomUpTo(62831);
            platform::seedRandom(seed);
        }
        const int framesBefore = run.b.moveFrames;
        run.frame();

        if (volley) {
            expectVolley(run, 32, static_cast<float>(draw) / 10000, (t / 30) % 8, boss,
                         {onPath(t - 1, +1), onPath(t - 1, -1)});
            ASSERT_EQ(sounds.sinceLastLook().shot1, 1);
        } else {
            ASSERT_TRUE(run.newBullets().empty());
            ASSERT_EQ(sounds.sinceLastLook().shot1, 0);
        }
        if (move) {
            EXPECT_EQ(run.b.moveFrames, 89);  // 90 frames, one made
        } else {
            ASSERT_EQ(run.b.moveFrames, std::max(0, framesBefore - 1));
        }

        for (int i = 0; i < 2; ++i) {
            const Shikigami& s = run.b.shikigami[i];
            const Point p = onPath(t, i == 0 ? +1.0f : -1.0f);
            ASSERT_EQ(s.x, p.x);
            ASSERT_EQ(s.y, p.y);
            // One turn a second: the first clockwise on screen, the second back.
            spin[i] += i == 0 ? Pi / 30 : -Pi / 30;
            ASSERT_EQ(s.angle, spin[i]);
            ASSERT_NEAR(s.angle, (i == 0 ? 1 : -1) * static_cast<float>(t + 1) * Pi / 30, 1e-3);
        }
    }

    // The landmarks of the path, first shikigami; the second is mirrored.
    struct Landmark {
        int t;
        float x, y;
    };
    const Landmark marks[] = {{60, 548.1f, 250}, {120, 636, 150}, {180, 548.1f, 50},
                              {240, 336, 150},   {360, 36, 150},  {480, 336, 150}};
    for (const Landmark& m : marks) {
        SCOPED_TRACE(m.t);
        EXPECT_NEAR(onPath(m.t, +1).x, m.x, 0.05);
        EXPECT_NEAR(onPath(m.t, +1).y, m.y, 0.05);
        EXPECT_NEAR(onPath(m.t, -1).x, 672 - m.x, 0.05);
    }
}

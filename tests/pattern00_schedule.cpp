// The opening spell card's schedule: what appears on its decisive frames, how
// the lasers and shikigami change with age, and what differs by difficulty.
#include <gtest/gtest.h>

#include <cmath>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Barrier = static_cast<int>(BulletKind::Barrier);
constexpr int Yosei = static_cast<int>(BulletKind::Yosei);
constexpr int Tama = static_cast<int>(BulletKind::Tama);
constexpr int Odama = static_cast<int>(BulletKind::Odama);
constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);

// Everything a bullet of this card is given besides its place, course and look.
void expectCardDefaults(const EnemyBullet& e) {
    EXPECT_EQ(e.keepAge, 100);
    EXPECT_EQ(e.tag, -1);
    EXPECT_EQ(e.grazeLeft, 1);
    EXPECT_EQ(e.driftX, 0.0f);
    EXPECT_EQ(e.driftY, 0.0f);
}

void expectPlacedAt(const EnemyBullet& e, Point p) {
    Point m = movedOnce(p.x, p.y, e.angle, e.speed);
    EXPECT_FLOAT_EQ(e.x, m.x);
    EXPECT_FLOAT_EQ(e.y, m.y);
}

}  // namespace

class Phase0ByDifficulty : public testing::TestWithParam<int> {};

TEST_P(Phase0ByDifficulty, FirstCallWritesItsRowAndPlacesFourShikigamiAtTheirLowPlaces) {
    const int d = GetParam();
    Phase0Run run(d);
    ASSERT_EQ(run.b.phaseTimer, 0);
    ASSERT_EQ(run.b.state, static_cast<int>(BattleState::Idle));
    run.b.bossX = 336;
    run.b.bossY = 150;
    run.frame();

    EXPECT_EQ(run.b.timeLeft, 60);
    EXPECT_EQ(run.b.bossHp, 80000);
    EXPECT_EQ(run.b.bossMaxHp, 80000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(run.b.moveMode, 2);
    EXPECT_EQ(run.b.moveFrames, 59);  // one frame of the 60 to the centre already made
    EXPECT_FLOAT_EQ(run.b.moveAngle, Pi / 2);
    EXPECT_FLOAT_EQ(run.b.moveSpeed, 3.5f);

    const std::vector<Point> high = emittersAfterRise(d);
    ASSERT_EQ(run.liveShikigami(), 4);
    for (int i = 0; i < 4; ++i) {
        const Shikigami& s = run.b.shikigami[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.state, 1);  // drawn plain; neither shootable nor harmful
        EXPECT_EQ(s.x, high[i].x);
        EXPECT_EQ(s.y, high[i].y + 210);
        EXPECT_EQ(s.angle, -Pi / 2);
        EXPECT_EQ(s.speed, 0.0f);
        EXPECT_EQ(s.age, 1);
    }
    EXPECT_EQ(run.liveBullets(), 0);
    EXPECT_EQ(run.liveLasers(), 0);

    run.runThrough(59);
    EXPECT_NEAR(run.b.bossX, 336, 1e-3);
    EXPECT_NEAR(run.b.bossY, 360, 1e-3);
}

// The warning lines hang from the shikigami, widen into lasers, rise with them
// and narrow away; the shikigami stay, harmless, at their high places.
TEST_P(Phase0ByDifficulty, LasersWidenRiseWithTheirShikigamiAndNarrowAway) {
    const int d = GetParam();
    const std::vector<Point> high = emittersAfterRise(d);
    Phase0Run run(d);

    run.runThrough(119);
    EXPECT_EQ(run.liveLasers(), 0);

    struct Row {
        int t;          // the call after which the lasers are looked at
        float halfWidth;
        float solidity;
        float rise;     // how far the roots and shikigami have risen
    };
    const Row rows[] = {
        {120, 5, 0, 0},      {169, 5, 0, 0},      {170, 80, 0.5f, 0},  {179, 80, 0.5f, 0},
        {180, 80, 0.5f, 1.75f}, {239, 80, 0.5f, 105}, {299, 80, 0.5f, 210}, {300, 80 - 0.8333333f, 0.5f, 210},
    };
    for (const Row& row : rows) {
        run.runThrough(row.t);
        SCOPED_TRACE(row.t);
        ASSERT_EQ(run.liveLasers(), 4);
        for (int i = 0; i < 4; ++i) {
            const Laser& l = run.b.lasers[i];
            EXPECT_EQ(l.state, 1);
            EXPECT_EQ(l.part, 0);
            EXPECT_EQ(l.colour, 1);
            EXPECT_EQ(l.tag, 1);
            EXPECT_EQ(l.length, 1000.0f);
            EXPECT_EQ(l.angle, Pi / 2);  // straight down for its whole life
            EXPECT_EQ(l.age, row.t - 120 + 1);
            EXPECT_FLOAT_EQ(l.halfWidth, row.halfWidth);
            EXPECT_EQ(l.solidity, row.solidity);
            EXPECT_EQ(l.rootX, high[i].x);
            EXPECT_EQ(l.rootY, high[i].y + 210 - row.rise);
            // The shikigami carries its root.
            EXPECT_EQ(run.b.shikigami[i].x, l.rootX);
            EXPECT_EQ(run.b.shikigami[i].y, l.rootY);
        }
    }
    EXPECT_NEAR(run.b.bossY, 150, 1e-3);

    run.runThrough(359);
    ASSERT_EQ(run.liveLasers(), 4);
    EXPECT_NEAR(run.b.lasers[0].halfWidth, 30, 1e-3);
    run.runThrough(360);
    EXPECT_EQ(run.liveLasers(), 0);

    run.runThrough(700);
    ASSERT_EQ(run.liveShikigami(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(run.b.shikigami[i].state, 1);
        EXPECT_EQ(run.b.shikigami[i].y, high[i].y);
        EXPECT_EQ(run.b.shikigami[i].driftY, 0.0f);
    }
}

// The warning lines are harmless until they widen at t = 170, and the player
// standing under an emitter is safe again once they are gone at t = 360.
TEST(Phase0Lasers, HurtFromTheirWideningUntilTheyAreGone) {
    Phase0Run run(1);
    struct Row {
        int t;
        int hit;
    };
    for (Row row : {Row{120, 0}, Row{169, 0}, Row{170, 1}, Row{359, 1}, Row{360, 0}}) {
        run.runThrough(row.t);
        EXPECT_EQ(run.b.checkPlayerHit(206, 500), row.hit) << "t = " << row.t;
        EXPECT_EQ(run.b.checkPlayerHit(336, 620), 0) << "t = " << row.t;  // between the beams
    }
}

// Pairs of Lasting barriers from each emitter every five frames, opening from
// straight up by a degree a frame, then held at 120 degrees either side.
TEST_P(Phase0ByDifficulty, OpeningFansOpenFromStraightUpEveryFiveFrames) {
    const int d = GetParam();
    const std::vector<Point> high = emittersAfterRise(d);
    Phase0Run run(d);
    run.runThrough(299);
    EXPECT_EQ(run.liveBullets(), 0);

    struct Row {
        int t;
        float spread;  // either side of straight up
    };
    const Row rows[] = {
        {300, 0},
        {305, 5 * (Pi * 2 / 3) / 120},
        {415, 115 * (Pi * 2 / 3) / 120},
        {420, Pi * 2 / 3},
        {445, Pi * 2 / 3},
    };
    for (const Row& row : rows) {
        run.runThrough(row.t - 1);
        EXPECT_TRUE(row.t == 300 || run.newBullets().empty());  // nothing between volleys
        run.runThrough(row.t);
        SCOPED_TRACE(row.t);
        const std::vector<int> made = run.newBullets();
        ASSERT_EQ(made.size(), 8u);
        for (int p = 0; p < 4; ++p) {
            for (int k = 0; k < 2; ++k) {
                const EnemyBullet& e = run.b.bullets[made[2 * p + k]];
                EXPECT_EQ(e.state, Lasting);
                EXPECT_EQ(e.kind, Barrier);
                EXPECT_EQ(e.colour, 1);
                EXPECT_EQ(e.speed, 8.0f);
                EXPECT_EQ(e.angle, k == 0 ? -Pi / 2 + row.spread : -Pi / 2 - row.spread);
                expectCardDefaults(e);
                expectPlacedAt(e, high[p]);
            }
        }
    }
}

// From t = 450 every volley is sixteen barriers: per emitter the two swept
// wings, each followed by a harmful barrier straight down (plus the sweep).
TEST_P(Phase0ByDifficulty, SweepingFansPairEachWingWithADroppedBarrier) {
    const int d = GetParam();
    const std::vector<Point> high = emittersAfterRise(d);
    Phase0Run run(d);
    for (int t : {450, 455, 600}) {
        run.runThrough(t);
        SCOPED_TRACE(t);
        const std::vector<int> made = run.newBullets();
        ASSERT_GE(made.size(), 16u);
        // The sweep as the first emitter shows it.
        const float s = run.b.bullets[made[1]].angle - Pi / 2;
        for (int p = 0; p < 4; ++p) {
            const float turn = sweepSign[p] * s;
            const float expected[4] = {turn - Pi / 2 + Pi * 2 / 3, turn + Pi / 2, turn - Pi / 2 - Pi * 2 / 3,
                                       turn + Pi / 2};
            for (int k = 0; k < 4; ++k) {
                const EnemyBullet& e = run.b.bullets[made[4 * p + k]];
                EXPECT_EQ(e.state, k % 2 == 0 ? Lasting : Normal);
                EXPECT_EQ(e.kind, Barrier);
                EXPECT_EQ(e.colour, 1);
                EXPECT_EQ(e.speed, 8.0f);
                EXPECT_NEAR(e.angle, expected[k], 1e-6);
                expectCardDefaults(e);
                expectPlacedAt(e, high[p]);
            }
            // The two dropped barriers of an emitter lie on top of each other.
            EXPECT_EQ(run.b.bullets[made[4 * p + 1]].x, run.b.bullets[made[4 * p + 3]].x);
            EXPECT_EQ(run.b.bullets[made[4 * p + 1]].y, run.b.bullets[made[4 * p + 3]].y);
        }
        run.runThrough(t + 1);
        EXPECT_TRUE(run.newBullets().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase0ByDifficulty, testing::Values(0, 1, 2, 3), nameByDifficulty);

namespace {

// The draws the card makes, predicted from the same seed: for each volley of
// aimed shots, the x draw and then the y draw.
struct Draws {
    int x, y;
};

}  // namespace

// The big bullet and the fan of seven come from random places near the boss,
// the big one first when both fall on the same frame, after the barriers.
TEST(Phase0AimedShots, BigBulletsAndFansComeFromSeededPlacesAimedAtThePlayer) {
    const unsigned seed = 20261214;
    Phase0Run run(0);
    struct Row {
        int d;
        bool fans;
    };
    for (Row row : {Row{0, false}, Row{1, true}, Row{3, true}}) {
        SCOPED_TRACE(row.d);
        platform::seedRandom(seed);
        std::vector<Draws> draws;
        // t = 480 (fan), 540 (big, then fan), 600 (fan), 660 (fan), 720 (big, then fan).
        for (int i = 0; i < 8; ++i) {
            int x = RandomUpTo(4000);
            int y = RandomUpTo(1000);
            draws.push_back({x, y});
        }

        run.restart(row.d);
        run.px = 250;
        run.py = 620;
        platform::seedRandom(seed);
        std::size_t next = 0;
        for (int t = 450; t <= 720; t += 30) {
            run.runUntil(t);
            const float bx = run.b.bossX;
            const float by = run.b.bossY;
            run.frame();
            const std::vector<int> made = run.newBullets();
            const bool big = t % 180 == 0;
            const bool fan = row.fans && t % 60 == 0;
            SCOPED_TRACE(t);
            std::size_t expected = (t % 5 == 0 ? 16u : 0u) + (big ? 1u : 0u) + (fan ? 7u : 0u);
            if (row.d >= 2) {
                // Late streams might join on a run with low hit points; none here.
                ASSERT_EQ(run.b.bossHp, 80000);
            }
            ASSERT_EQ(made.size(), expected);
            std::size_t at = 16;
            if (big) {
                const Draws r = draws[next++];
                const float x = bx + static_cast<float>(r.x) / 10 - 200;
                const float y = by - static_cast<float>(r.y) / 10;
                const EnemyBullet& e = run.b.bullets[made[at++]];
                EXPECT_EQ(e.state, Normal);
                EXPECT_EQ(e.kind, Odama);
                EXPECT_EQ(e.colour, 6);
                EXPECT_EQ(e.speed, 2.0f);
                EXPECT_EQ(e.angle, static_cast<float>(std::atan2(static_cast<double>(run.py - y),
                                                                 static_cast<double>(run.px - x))));
                expectCardDefaults(e);
                expectPlacedAt(e, {x, y});
            }
            if (fan) {
                const Draws r = draws[next++];
                const float x = bx + static_cast<float>(r.x) / 10 - 200;
                const float y = by - static_cast<float>(r.y) / 10;
                const float aim = static_cast<float>(
                    std::atan2(static_cast<double>(run.py - y), static_cast<double>(run.px - x)));
                for (int i = 0; i < 7; ++i) {
                    const EnemyBullet& e = run.b.bullets[made[at++]];
                    EXPECT_EQ(e.state, Normal);
                    EXPECT_EQ(e.kind, Tama);
                    EXPECT_EQ(e.colour, 4);
                    EXPECT_EQ(e.speed, 3.5f);
                    EXPECT_EQ(e.angle, aim + static_cast<float>(i - 3) * Pi / 16);
                    expectCardDefaults(e);
                    expectPlacedAt(e, {x, y});
                }
            }
        }
        EXPECT_EQ(next, row.fans ? 7u : 2u);
    }
}

// On Hard and Lunatic, streams of yosei bullets join from the first call that
// finds the boss at half its hit points or 30 seconds left, whatever the
// frame; they turn from straight down, each volley a little further.
TEST(Phase0LateStreams, StartOnTheFirstCallPastTheThresholdAndTurnFromStraightDown) {
    struct Row {
        const char* name;
        int d;
        int hitAt;        // call after which the boss loses half its hit points; -1: none
        int firstVolley;  // -1: never
        int tau;          // frames since the streams began, at the first volley
    };
    const Row rows[] = {
        {"Hard, hit on a volley's eve", 2, 199, 200, 0},
        {"Hard, hit between volleys", 2, 205, 210, 4},
        {"Lunatic", 3, 205, 210, 4},
        {"Hard, thirty seconds left", 2, -1, 1800, 1},
        {"Normal never", 1, 199, -1, 0},
        {"Easy never", 0, 199, -1, 0},
    };
    Phase0Run run(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        run.restart(row.d);
        const int until = row.firstVolley >= 0 ? row.firstVolley : 450;
        while (run.b.phaseTimer < until) {
            const int t = run.b.phaseTimer;
            run.frame(t == row.hitAt ? 40000 : 0);
            for (int i : run.newBullets()) ASSERT_NE(run.b.bullets[i].kind, Yosei) << "at t = " << t;
        }
        if (row.firstVolley < 0) continue;
        if (row.hitAt < 0) {
            EXPECT_EQ(run.b.timeLeft, 30);
        }

        run.frame();
        std::vector<int> yosei;
        for (int i : run.newBullets())
            if (run.b.bullets[i].kind == Yosei) yosei.push_back(i);
        const int perUpper = row.d + 1;
        const int perLower = row.d == 3 ? 4 : 0;
        ASSERT_EQ(yosei.size(), static_cast<std::size_t>(2 * perUpper + 2 * perLower));

        const float tau = static_cast<float>(row.tau);
        const float upper = tau * (Pi - 0.1f) / 150;
        const float lower = tau * (Pi * 3 / 2 - 0.1f) / 150;
        struct Stream {
            Point from;
            float angle;
            int count;
        };
        const Stream streams[] = {
            {{206, 100}, Pi / 2 - upper, perUpper},
            {{466, 100}, Pi / 2 + upper, perUpper},
            {{116, 250}, Pi / 2 + lower, perLower},
            {{556, 250}, Pi / 2 - lower, perLower},
        };
        std::size_t at = 0;
        for (const Stream& s : streams) {
            for (int k = 0; k < s.count; ++k) {
                const EnemyBullet& e = run.b.bullets[yosei[at++]];
                EXPECT_EQ(e.state, Normal);
                EXPECT_EQ(e.colour, 0);
                EXPECT_EQ(e.speed, 2.5f + 0.6f * static_cast<float>(k));
                EXPECT_EQ(e.angle, s.angle);
                expectCardDefaults(e);
                expectPlacedAt(e, s.from);
            }
        }
    }
    // The turn's constants as single-precision values.
    EXPECT_EQ(Pi - 0.1f, 3.0415928f);
    EXPECT_EQ(Pi * 3 / 2 - 0.1f, 4.612389f);
}

// A store with no room skips the bullets that do not fit and nothing else.
TEST(Phase0FullStore, SkipsOnlyTheBulletsThatFindNoSlot) {
    Phase0Run run(1);
    run.runThrough(299);
    // Fill the store with parked, harmless bullets, leaving three slots.
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = run.b.bullets[i];
        e.state = static_cast<int>(BulletState::FaintLasting);
        e.x = 336;
        e.y = 400;
        e.speed = 0;
        e.angle = 0;
        e.driftX = 0;
        e.driftY = 0;
        e.keepAge = 1 << 30;
        e.age = 5;
    }
    for (int i : {17, 4000, 9999}) run.b.bullets[i].state = 0;

    run.frame();
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made, (std::vector<int>{17, 4000, 9999}));
    // The first emitter's pair, then the second's first wing.
    EXPECT_EQ(run.b.bullets[17].angle, -Pi / 2);
    EXPECT_EQ(run.b.bullets[4000].angle, -Pi / 2);
    EXPECT_FLOAT_EQ(run.b.bullets[9999].x, 116);

    run.runThrough(540);
    EXPECT_TRUE(run.newBullets().empty());
    EXPECT_EQ(run.liveBullets(), Battle::BulletCapacity);
}

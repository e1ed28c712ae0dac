// Phase 5's spokes: the volleys of each half-cycle by difficulty, the colour
// and base angle each half-cycle takes, and the one bounce off a side wall.
#include <gtest/gtest.h>

#include <algorithm>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Ofuda = static_cast<int>(BulletKind::Ofuda);
constexpr int Normal = static_cast<int>(BulletState::Normal);

constexpr unsigned Seed = 5050505;

struct Level {
    int d;
    int interval;
    int w;
    float secondSpeed;
};
constexpr Level levels[4] = {{0, 4, 5, 4.0f}, {1, 5, 4, 3.5f}, {2, 5, 5, 4.0f}, {3, 4, 6, 4.5f}};

// The base angle the next draw of a just-seeded generator gives.
float seededBase() {
    platform::seedRandom(Seed);
    int r = RandomUpTo(62831);
    return static_cast<float>(r) / 10000;
}

void expectVolley(const PhaseRun& run, Point from, int w, float speed, float base, float turn, int colour) {
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), static_cast<std::size_t>(w));
    for (int k = 0; k < w; ++k) {
        SCOPED_TRACE(k);
        const EnemyBullet& e = run.b.bullets[made[k]];
        const float angle = (Pi * 2 / static_cast<float>(w)) * static_cast<float>(k) + base + turn;
        expectMade(e, {Normal, Ofuda, colour, 1, 180, speed, angle});
        const Point p = movedOnce(from, e.angle, e.speed);
        EXPECT_EQ(e.x, p.x);
        EXPECT_EQ(e.y, p.y);
    }
}

}  // namespace

// The first volley of each half-cycle: spokes, speeds, the fresh base angle
// and the spiral's turn, added in the first half and taken in the second.
TEST(Phase5Spokes, FirstVolleysOfBothHalvesByDifficulty) {
    PhaseRun run(5, 0);
    for (const Level& l : levels) {
        SCOPED_TRACE(l.d);
        run.restart(l.d);
        const Point start = {run.b.bossX, run.b.bossY};
        platform::seedRandom(Seed);
        run.frame();
        EXPECT_EQ(run.b.timeLeft, 40);
        EXPECT_EQ(run.b.bossHp, 40000);
        EXPECT_EQ(run.b.bossMaxHp, 40000);
        EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
        EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
        EXPECT_EQ(run.b.moveMode, 1);
        expectVolley(run, start, l.w, 4.0f, seededBase(), 0.0f, 1);

        // A later volley of the first half keeps the base and turns on.
        run.runThrough(l.interval * 10);
        const float firstBase = run.b.bullets[run.newBullets()[0]].angle - static_cast<float>(l.interval * 10) / 29;
        EXPECT_NEAR(firstBase, seededBase(), 1e-5f);

        run.runUntil(300);
        const Point from = {run.b.bossX, run.b.bossY};
        platform::seedRandom(Seed);
        run.frame();
        expectVolley(run, from, l.w, l.secondSpeed, seededBase(), -(300.0f / 29), 2);
    }
}

// Frame by frame over one cycle and a half: volleys every `interval` frames
// in 0..209 and 300..509 of each cycle with one sound each, random boss moves
// at 120 and 240 of every 300; nothing else.
TEST(Phase5Spokes, TimetableOfVolleysSoundsAndMoves) {
    for (int d : {0, 1}) {
        const Level& l = levels[d];
        SCOPED_TRACE(d);
        PhaseRun run(5, d);
        nameSounds(run.b);
        SoundLog sounds;
        int volleys = 0;
        for (int t = 0; t <= 850; ++t) {
            ASSERT_EQ(run.b.phaseTimer, t);
            run.frame();
            SCOPED_TRACE(t);
            const int c = t % 600;
            const bool volley = t % l.interval == 0 && (c <= 209 || (c >= 300 && c <= 509));
            volleys += volley;
            ASSERT_EQ(run.newBullets().size(), volley ? static_cast<std::size_t>(l.w) : 0u);
            ASSERT_EQ(sounds.names(), volley ? "shot1" : "");
            ASSERT_EQ(run.b.moveFrames == 59, t % 300 == 120 || t % 300 == 240);
        }
        // 210 frames a half: 53 volleys every 4 frames, 42 every 5.
        EXPECT_EQ(volleys, d == 0 ? 53 * 3 : 42 * 3);
    }
}

// The colour goes 1, 2, ..., 7, 0 over the eight half-cycles of the phase,
// and starts again at 1 whenever the phase starts, wherever it stood.
TEST(Phase5Spokes, ColourOfEachHalfCycleAndItsResetAtThePhaseStart) {
    PhaseRun run(5, 2);
    for (int h = 0; h < 8; ++h) {
        run.runThrough(h * 300);
        SCOPED_TRACE(h);
        ASSERT_EQ(run.newBullets().size(), 5u);
        EXPECT_EQ(run.b.bullets[run.newBullets()[0]].colour, (h + 1) % 8);
        run.runThrough(h * 300 + 200);
        EXPECT_EQ(run.b.bullets[run.newBullets()[0]].colour, (h + 1) % 8);
    }
    // Leave a battle with the colour at 3, then start the phase again.
    run.restart(2);
    run.runThrough(600);
    EXPECT_EQ(run.b.bullets[run.newBullets()[0]].colour, 3);
    run.restart(2);
    run.frame();
    EXPECT_EQ(run.b.bullets[run.newBullets()[0]].colour, 1);
}

// The bounce, on spokes given a chosen place and course between volleys: it
// mirrors the horizontal course once, a pixel a frame slower; only the side
// walls count, only unbounced spokes bounce, and never on Easy.
TEST(Phase5Spokes, BounceOffTheSideWallsOnceFromNormalOn) {
    struct Row {
        const char* name;
        int d;
        float x, y;
        int tag;
        float speed;
        bool bounces;
    };
    const Row rows[] = {
        {"left wall", 1, -0.01f, 300, 1, 4, true},
        {"right wall", 3, 672.01f, 300, 1, 4.5f, true},
        {"slow second half", 1, 680, 300, 1, 3.5f, true},
        {"on the left wall", 2, 0, 300, 1, 4, false},
        {"on the right wall", 2, 672, 300, 1, 4, false},
        {"off the top", 2, 300, -40, 1, 4, false},
        {"off the bottom", 2, 300, 740, 1, 4, false},
        {"bounced already", 2, -5, 300, -1, 3, false},
        {"Easy", 0, -5, 300, 1, 4, false},
        {"Easy, right", 0, 690, 300, 1, 4, false},
    };
    PhaseRun run(5, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        run.restart(row.d);
        run.frame();  // t = 0: a volley
        const int slot = run.newBullets()[0];
        EnemyBullet& e = run.b.bullets[slot];
        const float angle = 2.5f;
        e.x = row.x;
        e.y = row.y;
        e.angle = angle;
        e.speed = row.speed;
        e.tag = row.tag;
        run.frame();  // t = 1: no volley on any difficulty
        ASSERT_TRUE(run.newBullets().empty());
        const float a = row.bounces ? Pi - angle : angle;
        const float s = row.bounces ? row.speed - 1 : row.speed;
        EXPECT_EQ(e.state, Normal);
        EXPECT_EQ(e.angle, a);
        EXPECT_EQ(e.speed, s);
        EXPECT_EQ(e.tag, row.bounces ? -1 : row.tag);
        const Point p = movedOnce({row.x, row.y}, a, s);
        EXPECT_EQ(e.x, p.x);
        EXPECT_EQ(e.y, p.y);
    }
}

// Left to themselves over a whole cycle, spokes bounce from Normal on, each
// once, with the slowed speed of its half, and never on Easy.
TEST(Phase5Spokes, NaturalBouncesKeepTheirSlowedSpeeds) {
    std::vector<EnemyBullet> before(Battle::BulletCapacity);
    for (const Level& l : levels) {
        SCOPED_TRACE(l.d);
        PhaseRun run(5, l.d);
        int bounced = 0;
        for (int t = 0; t < 600; ++t) {
            std::copy(run.b.bullets, run.b.bullets + Battle::BulletCapacity, before.begin());
            run.frame();
            for (int i = 0; i < Battle::BulletCapacity; ++i) {
                const EnemyBullet& e = run.b.bullets[i];
                const EnemyBullet& was = before[i];
                if (e.state <= 0 || was.state <= 0 || e.age != was.age + 1) continue;
                ASSERT_NE(was.tag == -1 && e.tag == 1, true);
                if (was.tag != 1 || e.tag != -1) continue;
                ++bounced;
                EXPECT_TRUE(was.x < 0 || was.x > 672);
                EXPECT_TRUE(e.speed == 3.0f || e.speed == l.secondSpeed - 1) << e.speed;
                EXPECT_EQ(e.speed, was.speed - 1);
                EXPECT_EQ(e.angle, Pi - was.angle);
            }
        }
        if (l.d == 0) {
            EXPECT_EQ(bounced, 0);
        } else {
            EXPECT_GT(bounced, 100);
        }
    }
}

// A full store leaves out the spokes that find no slot; the volley still sounds.
TEST(Phase5Spokes, FullStoreSkipsSpokesAndStillSounds) {
    PhaseRun run(5, 3);
    nameSounds(run.b);
    run.fillStoreExcept({40, 41});
    SoundLog sounds;
    platform::seedRandom(Seed);
    run.frame();
    EXPECT_EQ(sounds.names(), "shot1");
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made, (std::vector<int>{40, 41}));
    const float base = seededBase();
    EXPECT_EQ(run.b.bullets[40].angle, base);
    EXPECT_EQ(run.b.bullets[41].angle, (Pi * 2 / 6) + base);
}

// Through Battle::update: the attack writes its row on its first frame and
// runs its 40 seconds out when nobody shoots, leaving the stores empty.
TEST(Phase5Spokes, WholeAttackThroughTheBattleFrame) {
    const WholePhase w = runWholePhase(5, 3, 40, 680);
    EXPECT_EQ(w.firstTimeLeft, 40);
    EXPECT_EQ(w.firstHp, 40000);
    EXPECT_EQ(w.firstState, static_cast<int>(BattleState::Active));
    EXPECT_EQ(w.firstEndMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(w.firstMoveMode, 1);
    EXPECT_EQ(w.calls, 40 * 60 - 1);
    EXPECT_EQ(w.lastTimer, 40 * 60 - 2);
    EXPECT_EQ(w.nextPhase, 6);
    EXPECT_EQ(w.liveAfter, 0);
}

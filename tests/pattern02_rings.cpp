// Phase 2: seeded rings around the player, the big ring from the boss (and
// Lunatic's second ring), the turn and re-aim at age 120, sounds, a full
// store, and the whole card through the battle.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);
constexpr int Yosei = static_cast<int>(BulletKind::Yosei);
constexpr int Odama = static_cast<int>(BulletKind::Odama);

constexpr int placesOf[4] = {8, 12, 16, 16};
constexpr int bigOf[4] = {2, 10, 16, 22};

float ringBase(int draw) { return static_cast<float>(draw) / 10000; }

// Checks the 8n bullets of a ring laid around (px, py) with base angle
// `base`, starting at `slots[from]`, as the call that made them leaves them.
void expectRing(const PhaseRun& run, const std::vector<int>& slots, std::size_t from, int n, float base, float px,
                float py) {
    ASSERT_GE(slots.size(), from + 8u * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * 2 * Pi / static_cast<float>(n) + base;
        const Point placed{px + 50 * cosF(angle), py + 50 * sinF(angle)};
        for (int j = 0; j < 8; ++j) {
            const EnemyBullet& e = run.b.bullets[slots[from + 8 * i + j]];
            SCOPED_TRACE(testing::Message() << "place " << i << " colour " << j);
            expectMade(e, {Normal, Yosei, j, j, 240, 2.0f, angle});
            const Point moved = movedOnce(placed.x, placed.y, e);
            EXPECT_EQ(e.x, moved.x);
            EXPECT_EQ(e.y, moved.y);
        }
    }
}

}  // namespace

class Phase2ByDifficulty : public testing::TestWithParam<int> {};

// The first call writes row 2, leaves the boss where it is, lays a seeded
// ring of 8n bullets around the player and sounds once; sixty frames later
// the boss fires its big ring, one bullet aimed, followed on Lunatic by a
// second ring around the player where the player then stands.
TEST_P(Phase2ByDifficulty, FirstRingAroundThePlayerThenTheBigRingFromTheBoss) {
    const int d = GetParam();
    const int n = placesOf[d];
    const int m = bigOf[d];
    PhaseRun run(2, d);
    run.b.shotSound1 = ShotSound1;
    run.px = 200;
    run.py = 620;

    platform::seedRandom(11);
    const int first = RandomUpTo(62831);
    const int second = d == 3 ? RandomUpTo(62831) : -1;  // Lunatic's ring at t = 60
    const int afterward = RandomUpTo(62831);
    platform::seedRandom(11);

    SoundLog sounds;
    run.frame();
    EXPECT_EQ(run.b.timeLeft, 50);
    EXPECT_EQ(run.b.bossHp, 50000);
    EXPECT_EQ(run.b.bossMaxHp, 50000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::ToTop));
    EXPECT_EQ(run.b.moveMode, 1);
    EXPECT_EQ(run.b.moveFrames, 0);  // no wander on the first call
    EXPECT_EQ(sounds.count(ShotSound1), 1);

    std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), 8u * static_cast<std::size_t>(n));
    EXPECT_EQ(made.front(), 0);
    EXPECT_EQ(made.back(), 8 * n - 1);
    expectRing(run, made, 0, n, ringBase(first), 200, 620);

    run.runThrough(59);
    EXPECT_EQ(sounds.count(ShotSound1), 0);
    run.px = 420;
    run.py = 580;
    const float bossX = run.b.bossX;
    const float bossY = run.b.bossY;
    run.frame();
    EXPECT_EQ(sounds.count(ShotSound1), 1);
    made = run.newBullets();
    const std::size_t ring = d == 3 ? 8u * static_cast<std::size_t>(n) : 0u;
    ASSERT_EQ(made.size(), static_cast<std::size_t>(m) + ring);
    const float aimed = aim(bossX, bossY, 420, 580);
    for (int i = 0; i < m; ++i) {
        const EnemyBullet& e = run.b.bullets[made[i]];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.state, Normal);
        EXPECT_EQ(e.kind, Odama);
        EXPECT_EQ(e.colour, 2);
        EXPECT_EQ(e.tag, -1);
        EXPECT_EQ(e.keepAge, 240);
        EXPECT_EQ(e.speed, 2.0f);
        EXPECT_EQ(e.angle, aimed + static_cast<float>(i) * 2 * Pi / static_cast<float>(m));
        const Point moved = movedOnce(bossX, bossY, e);
        EXPECT_EQ(e.x, moved.x);
        EXPECT_EQ(e.y, moved.y);
    }
    if (d == 3) expectRing(run, made, static_cast<std::size_t>(m), n, ringBase(second), 420, 580);
    EXPECT_EQ(RandomUpTo(62831), afterward);  // one draw per ring, none for the big ring
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase2ByDifficulty, testing::Values(0, 1, 2, 3), nameByDifficulty);

// Every frame, every bullet changes as the card's rule says for the age the
// call saw: ring bullets go straight to 29, turn a degree a frame from 30 to
// 119 and at 120 aim at where the player stands on that frame, at 2 + half
// their colour + half the difficulty; the big bullets and anything not
// exactly Normal keep their course. Both of Lunatic's rings are followed.
TEST_P(Phase2ByDifficulty, RingsTurnAQuarterThenReaimAtThePlayerBySpeedOfColour) {
    const int d = GetParam();
    const int n = placesOf[d];
    PhaseRun run(2, d);
    platform::seedRandom(3);

    std::vector<EnemyBullet> before(Battle::BulletCapacity);
    int reaimed = 0;
    for (int t = 0; t <= 250; ++t) {
        // The player keeps moving, so every re-aim shows which frame it used.
        run.px = 336 + static_cast<float>((t * 7) % 90) - 45;
        run.py = 600 - static_cast<float>(t % 40);
        if (t == 10) run.b.bullets[5].state = Lasting;  // place 0, colour 5: left alone from now on
        std::copy(run.b.bullets, run.b.bullets + Battle::BulletCapacity, before.begin());
        run.frame();
        SCOPED_TRACE(t);
        for (int s = 0; s < Battle::BulletCapacity; ++s) {
            const EnemyBullet& was = before[s];
            const EnemyBullet& e = run.b.bullets[s];
            if (was.state <= 0) continue;
            float angle = was.angle;
            float speed = was.speed;
            if (was.state == Normal && was.tag >= 0) {
                if (was.age >= 30 && was.age <= 119) angle = was.angle + Pi / 180;
                if (was.age == 120) {
                    angle = aim(was.x, was.y, run.px, run.py);
                    speed = 2 + 0.5f * static_cast<float>(was.tag) + 0.5f * static_cast<float>(d);
                    ++reaimed;
                }
            }
            ASSERT_EQ(e.angle, angle) << "slot " << s << " age " << was.age;
            ASSERT_EQ(e.speed, speed) << "slot " << s;
            ASSERT_EQ(e.x, was.x + (cosF(angle) * speed + was.driftX)) << "slot " << s;
            ASSERT_EQ(e.y, was.y + (sinF(angle) * speed + was.driftY)) << "slot " << s;
        }
        if (t == 120) {
            // The stacks split along one line: one course, eight speeds.
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < 8; ++j) {
                    if (8 * i + j == 5) continue;
                    const EnemyBullet& e = run.b.bullets[8 * i + j];
                    EXPECT_EQ(e.angle, run.b.bullets[8 * i].angle);
                    EXPECT_EQ(e.speed, 2 + 0.5f * static_cast<float>(j + d));
                }
            }
        }
    }
    // The first ring (and Lunatic's second) re-aimed, less the bullet made Lasting.
    EXPECT_EQ(reaimed, 8 * n * (d == 3 ? 2 : 1) - 1);
    EXPECT_EQ(run.b.bullets[5].speed, 2.0f);
}

// One shot sound per ring and per big ring, at 0 and 60 of every 240 frames;
// the boss wanders for 90 frames at 120, 240, 360, ... but not at 0.
TEST(Phase2Cycle, SoundsOncePerVolleyAndWandersFrom120On) {
    for (int d : {1, 3}) {
        SCOPED_TRACE(d);
        PhaseRun run(2, d);
        run.b.shotSound1 = ShotSound1;
        SoundLog sounds;
        for (int t = 0; t <= 540; ++t) {
            const int movesBefore = run.b.moveFrames;
            run.frame();
            SCOPED_TRACE(t);
            ASSERT_EQ(sounds.count(ShotSound1), t % 240 == 0 || t % 240 == 60 ? 1 : 0);
            if (t >= 120 && t % 120 == 0) {
                EXPECT_EQ(run.b.moveFrames, 89);
            } else {
                EXPECT_EQ(run.b.moveFrames, movesBefore > 0 ? movesBefore - 1 : 0);
            }
        }
    }
}

// A full store leaves out the bullets that find no slot; the ring's sound
// still plays.
TEST(Phase2FullStore, SkipsOnlyTheBulletsThatFindNoSlot) {
    PhaseRun run(2, 1);
    run.b.shotSound1 = ShotSound1;
    run.fillStoreExcept({3, 50, 9998}, -1, 5000);
    platform::seedRandom(8);
    const float base = ringBase(RandomUpTo(62831));
    platform::seedRandom(8);
    SoundLog sounds;
    run.frame();
    EXPECT_EQ(sounds.count(ShotSound1), 1);
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made, (std::vector<int>{3, 50, 9998}));
    for (int j = 0; j < 3; ++j) {
        const EnemyBullet& e = run.b.bullets[made[j]];
        EXPECT_EQ(e.colour, j);  // the first place's first three colours
        EXPECT_EQ(e.angle, base);
    }
}

// Through Battle::update on Lunatic: the card starts with its row and ends
// after 50 seconds (2999 calls) or when its hit points are gone; the boss
// then heads for (336, 150) in 120 frames and phase 3 follows.
TEST(Phase2InBattle, RunsFromItsRowToItsEndAndSendsTheBossToTheTop) {
    struct Row {
        const char* name;
        int killAt;
        int calls;
    };
    for (const Row& row : {Row{"time runs out", -1, 2999}, Row{"hit points gone", 400, 401}}) {
        SCOPED_TRACE(row.name);
        Battle b;
        const InBattle run = runInBattle(b, 2, 3, row.killAt, 50000, {300, 600}, 2999, [&](int, int calls) {
            if (calls == 1) {
                EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
                EXPECT_EQ(b.timeLeft, 50);
                EXPECT_EQ(b.bossMaxHp, 50000);
            }
        });
        EXPECT_EQ(run.calls, row.calls);
        EXPECT_GE(run.mostBullets, 128);
        EXPECT_EQ(b.phaseTimer, -180);
        EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
        ASSERT_EQ(b.moveFrames, 120);
        EXPECT_NEAR(b.bossX + cosF(b.moveAngle) * b.moveSpeed * 120, 336, 1e-2);
        EXPECT_NEAR(b.bossY + sinF(b.moveAngle) * b.moveSpeed * 120, 150, 1e-2);
        EXPECT_EQ(liveBulletsOf(b), 0);
    }
}

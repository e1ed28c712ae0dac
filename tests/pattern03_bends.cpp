// Phase 3: the double rings by difficulty, their colour and turn from volley
// to volley, the bend at age 90, sounds, a full store, and the whole phase
// through the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);
constexpr int Yosei = static_cast<int>(BulletKind::Yosei);

struct Setting {
    int interval;
    int n;
    float speed;
};
constexpr Setting settingOf[4] = {{30, 12, 2.5f}, {20, 16, 2.5f}, {20, 24, 3.0f}, {15, 28, 3.0f}};

}  // namespace

class Phase3ByDifficulty : public testing::TestWithParam<int> {};

// The first call writes row 3 and starts a 60-frame wander; a double ring of
// 2n Lasting bullets leaves the boss every interval, each volley in the next
// colour (the ninth back at 0) and turned t / 200 further, with one sound.
TEST_P(Phase3ByDifficulty, DoubleRingsStepRoundInColourAndAngle) {
    const int d = GetParam();
    const Setting s = settingOf[d];
    PhaseRun run(3, d);
    run.b.shotSound1 = ShotSound1;
    SoundLog sounds;

    for (int t = 0; t <= 9 * s.interval; ++t) {
        const float bossX = run.b.bossX;
        const float bossY = run.b.bossY;
        run.frame();
        SCOPED_TRACE(t);
        if (t == 0) {
            EXPECT_EQ(run.b.timeLeft, 40);
            EXPECT_EQ(run.b.bossHp, 40000);
            EXPECT_EQ(run.b.bossMaxHp, 40000);
            EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
            EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::ToTop));
            EXPECT_EQ(run.b.moveMode, 1);
            EXPECT_EQ(run.b.moveFrames, 59);
        }
        const std::vector<int> made = run.newBullets();
        if (t % s.interval != 0) {
            ASSERT_TRUE(made.empty());
            ASSERT_EQ(sounds.count(ShotSound1), 0);
            continue;
        }
        ASSERT_EQ(sounds.count(ShotSound1), 1);
        ASSERT_EQ(made.size(), 2u * static_cast<std::size_t>(s.n));
        const int colour = (t / s.interval) % 8;
        if (t == 8 * s.interval) {
            EXPECT_EQ(colour, 0);
        }
        for (int k = 0; k < s.n; ++k) {
            const float angle =
                (2 * Pi / static_cast<float>(s.n)) * static_cast<float>(k) + static_cast<float>(t) / 200;
            for (int tag = 0; tag < 2; ++tag) {
                const EnemyBullet& e = run.b.bullets[made[2 * k + tag]];
                SCOPED_TRACE(testing::Message() << "k " << k << " tag " << tag);
                expectMade(e, {Lasting, Yosei, colour, tag, 240, s.speed, angle});
                const Point moved = movedOnce(bossX, bossY, e);
                EXPECT_EQ(e.x, moved.x);
                EXPECT_EQ(e.y, moved.y);
            }
        }
        if (t == 0) {
            // No turn on the first volley: straight out along 2 pi k / n.
            EXPECT_EQ(run.b.bullets[made[2]].angle, 2 * Pi / static_cast<float>(s.n));
        }
    }
}

// Every frame, each bullet that the call saw at age exactly 90 becomes Normal
// and bends by +pi/6 (tag 0) or -pi/6 (any other tag); all others keep state
// and course. The two of a pair then part at pi/3.
TEST_P(Phase3ByDifficulty, EachBulletBendsOnceAtAge90AndTurnsNormal) {
    const int d = GetParam();
    const Setting s = settingOf[d];
    PhaseRun run(3, d);
    std::vector<EnemyBullet> before(Battle::BulletCapacity);
    int bent = 0;
    for (int t = 0; t <= 200; ++t) {
        if (t == 10) run.b.bullets[3].tag = 5;  // k = 1 of the first volley, anticlockwise partner
        std::copy(run.b.bullets, run.b.bullets + Battle::BulletCapacity, before.begin());
        run.frame();
        SCOPED_TRACE(t);
        for (int i = 0; i < Battle::BulletCapacity; ++i) {
            const EnemyBullet& was = before[i];
            const EnemyBullet& e = run.b.bullets[i];
            if (was.state <= 0) continue;
            if (was.age == 90) {
                ++bent;
                ASSERT_EQ(e.state, Normal) << "slot " << i;
                ASSERT_EQ(e.angle, was.tag == 0 ? was.angle + Pi / 6 : was.angle - Pi / 6) << "slot " << i;
            } else if (e.state > 0) {
                ASSERT_EQ(e.state, was.state) << "slot " << i;
                ASSERT_EQ(e.state, was.age < 90 ? Lasting : Normal) << "slot " << i;
                ASSERT_EQ(e.angle, was.angle) << "slot " << i;
            }
            if (e.state > 0) {
                ASSERT_EQ(e.x, was.x + (cosF(e.angle) * e.speed)) << "slot " << i;
                ASSERT_EQ(e.y, was.y + (sinF(e.angle) * e.speed)) << "slot " << i;
            }
        }
        if (t == 90) {
            // The first volley's pairs have parted.
            for (int k = 0; k < s.n; ++k)
                EXPECT_NEAR(run.b.bullets[2 * k].angle - run.b.bullets[2 * k + 1].angle, Pi / 3, 1e-5);
        }
    }
    // Volleys made up to t = 110 have reached 90.
    EXPECT_EQ(bent, 2 * s.n * (110 / s.interval + 1));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase3ByDifficulty, testing::Values(0, 1, 2, 3), nameByDifficulty);

// A full store leaves out the bullets that find no slot; the volley's sound
// plays even when none is made.
TEST(Phase3FullStore, SkipsOnlyTheBulletsThatFindNoSlotAndStillSounds) {
    struct Row {
        const char* name;
        std::vector<int> free;
    };
    for (const Row& row : {Row{"no slot", {}}, Row{"three slots", {2, 77, 9000}}}) {
        SCOPED_TRACE(row.name);
        PhaseRun run(3, 3);
        run.b.shotSound1 = ShotSound1;
        run.runThrough(14);
        run.fillStoreExcept(row.free, -1, 5000);
        SoundLog sounds;
        run.frame();
        EXPECT_EQ(sounds.count(ShotSound1), 1);
        const std::vector<int> made = run.newBullets();
        ASSERT_EQ(made, row.free);
        for (std::size_t i = 0; i < made.size(); ++i) {
            const EnemyBullet& e = run.b.bullets[made[i]];
            EXPECT_EQ(e.tag, static_cast<int>(i % 2));
            EXPECT_EQ(e.colour, 1);
            EXPECT_EQ(e.angle, (2 * Pi / 28) * static_cast<float>(i / 2) + 15.0f / 200);
        }
    }
}

// Through Battle::update on Easy: the phase starts with its row, wanders
// every 300 frames, and ends
// after 40 seconds (2399 calls) or with its hit points; the boss then heads
// for (336, 150) in 120 frames and phase 4 follows.
TEST(Phase3InBattle, RunsFromItsRowToItsEndAndSendsTheBossToTheTop) {
    struct Row {
        const char* name;
        int killAt;
        int calls;
    };
    for (const Row& row : {Row{"time runs out", -1, 2399}, Row{"hit points gone", 333, 334}}) {
        SCOPED_TRACE(row.name);
        Battle b;
        const InBattle run = runInBattle(b, 3, 0, row.killAt, 40000, {336, 600}, 2399, [&](int t, int calls) {
            if (t % 300 == 0 && b.phase == 3) {
                EXPECT_EQ(b.moveFrames, 59) << "a 60-frame wander every 300 frames, t = " << t;
            }
            if (calls == 1) {
                EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
                EXPECT_EQ(b.timeLeft, 40);
                EXPECT_EQ(b.bossMaxHp, 40000);
            }
        });
        EXPECT_EQ(run.calls, row.calls);
        EXPECT_GE(run.mostBullets, 24 * 5);
        EXPECT_EQ(b.phaseTimer, -180);
        EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
        ASSERT_EQ(b.moveFrames, 120);
        EXPECT_NEAR(b.bossX + cosF(b.moveAngle) * b.moveSpeed * 120, 336, 1e-2);
        EXPECT_NEAR(b.bossY + sinF(b.moveAngle) * b.moveSpeed * 120, 150, 1e-2);
        EXPECT_EQ(liveBulletsOf(b), 0);
    }
}

// Phase 1: seeded flowers of five petals, their schedule by difficulty, the
// burst at 150 frames, a full store, and the whole phase through the battle.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Rain = static_cast<int>(BulletKind::Rain);
constexpr int intervalOf[4] = {10, 7, 5, 3};

// The three draws of a flower, in the order it makes them.
struct FlowerDraws {
    int x, angle, turn;
    float centreX() const { return static_cast<float>(x) / 100 - 25; }
    float centreAngle() const { return static_cast<float>(angle) / 1000 + Pi / 2 - 0.5f; }
    float turnAngle() const { return static_cast<float>(turn) / 10000; }
};
FlowerDraws drawFlower() {
    FlowerDraws f{};
    f.x = RandomUpTo(72200);
    f.angle = RandomUpTo(1000);
    f.turn = RandomUpTo(62832);
    return f;
}

// Checks petal k of a flower as the call that made it leaves it: placed on
// the ring and moved once by its drift.
void expectPetal(const EnemyBullet& e, const FlowerDraws& f, int k) {
    const float theta = static_cast<float>(k) * 2 * Pi / 5 + f.turnAngle();
    const float ca = f.centreAngle();
    EXPECT_EQ(e.state, Normal);
    EXPECT_EQ(e.kind, Rain);
    EXPECT_EQ(e.colour, 2);
    EXPECT_EQ(e.keepAge, 100);
    EXPECT_EQ(e.tag, 0);
    EXPECT_EQ(e.grazeLeft, 1);
    EXPECT_EQ(e.age, 1);
    EXPECT_EQ(e.speed, 0.0f);
    EXPECT_EQ(e.angle, theta);
    EXPECT_EQ(e.driftX, cosF(ca) * 2);
    EXPECT_EQ(e.driftY, sinF(ca) * 2);
    const Point placed{f.centreX() + 15 * cosF(theta), -50 + 15 * sinF(theta)};
    const Point moved = movedOnce(placed.x, placed.y, e);
    EXPECT_EQ(e.x, moved.x);
    EXPECT_EQ(e.y, moved.y);
}

// A seed whose first flower (after the boss's first move from the middle)
// falls near the middle of the field and nearly straight down, so that its
// petals stay on the field through the burst.
unsigned seedForCentralFlower() {
    for (unsigned seed = 1;; ++seed) {
        platform::seedRandom(seed);
        drawBossMove(336);
        const FlowerDraws f = drawFlower();
        if (f.centreX() > 290 && f.centreX() < 380 && f.angle > 400 && f.angle < 600) return seed;
    }
}

}  // namespace

class Phase1ByDifficulty : public testing::TestWithParam<int> {};

// The first call writes row 1, starts a 90-frame wander and lays the first
// flower: its centre takes slot 0 while the petals take slots 1 to 5, and is
// gone again when the call ends.
TEST_P(Phase1ByDifficulty, FirstCallWritesItsRowWandersAndLaysASeededFlower) {
    const int d = GetParam();
    PhaseRun run(1, d);
    ASSERT_EQ(run.b.phaseTimer, 0);
    ASSERT_EQ(run.b.bossX, 336.0f);

    platform::seedRandom(77 + d);
    drawBossMove(run.b.bossX);
    const FlowerDraws f = drawFlower();
    const int afterward = RandomUpTo(1000000);

    platform::seedRandom(77 + d);
    run.frame();

    EXPECT_EQ(run.b.timeLeft, 40);
    EXPECT_EQ(run.b.bossHp, 40000);
    EXPECT_EQ(run.b.bossMaxHp, 40000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(run.b.moveMode, 1);
    EXPECT_EQ(run.b.moveFrames, 89);
    EXPECT_EQ(RandomUpTo(1000000), afterward);  // no draw besides the boss's and the flower's

    EXPECT_EQ(run.b.bullets[0].state, 0);
    EXPECT_EQ(run.liveBullets(), 5);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        expectPetal(run.b.bullets[1 + k], f, k);
    }
}

// A flower every 10, 7, 5 or 3 frames, each centre reusing slot 0, a new
// wander every 120 frames from the first call on, and never a sound.
TEST_P(Phase1ByDifficulty, FlowersComeAtTheirIntervalAndWandersEvery120Frames) {
    const int d = GetParam();
    const int interval = intervalOf[d];
    PhaseRun run(1, d);
    SoundLog sounds;
    int flowers = 0;
    for (int t = 0; t <= 240; ++t) {
        run.frame();
        SCOPED_TRACE(t);
        ASSERT_EQ(sounds.countAny(), 0);  // the attack is silent
        const std::vector<int> made = run.newBullets();
        if (t % interval == 0) {
            ++flowers;
            ASSERT_EQ(made.size(), 5u);
            // Petals fill the store from just after the centre's slot.
            if (t < 90) {
                EXPECT_EQ(made.front(), 1 + 5 * (flowers - 1));
            }
        } else {
            ASSERT_TRUE(made.empty());
        }
        ASSERT_EQ(run.b.bullets[0].state, 0);
        if (t < 90) {
            ASSERT_EQ(run.liveBullets(), 5 * flowers);  // nothing has aged out yet
        }
        if (t % 120 == 0) {
            EXPECT_EQ(run.b.moveFrames, 89);
        }
        if (t % 120 == 89) {
            EXPECT_EQ(run.b.moveFrames, 0);
        }
    }
}

// A petal falls with its flower as one rigid ring until 150 frames old; for
// the next 60 frames its fall shrinks by 1.1 a frame while it speeds up along
// its own direction; at 210 the fall is dropped and it flies straight out.
TEST_P(Phase1ByDifficulty, PetalsFallAsARingThenBurstOutward) {
    const int d = GetParam();
    const unsigned seed = seedForCentralFlower();
    platform::seedRandom(seed);
    drawBossMove(336);
    const FlowerDraws f = drawFlower();
    PhaseRun run(1, d);
    platform::seedRandom(seed);
    run.frame();

    const float gain = 0.015f * static_cast<float>(d);
    float drift[5][2];
    for (int k = 0; k < 5; ++k) {
        drift[k][0] = run.b.bullets[1 + k].driftX;
        drift[k][1] = run.b.bullets[1 + k].driftY;
    }
    float speed = 0;
    for (int t = 1; t <= 225; ++t) {
        float before[5][2];
        for (int k = 0; k < 5; ++k) {
            before[k][0] = run.b.bullets[1 + k].x;
            before[k][1] = run.b.bullets[1 + k].y;
        }
        run.frame();
        SCOPED_TRACE(t);
        // The script saw the petals at age t on this call.
        if (t >= 150 && t <= 209) {
            speed = speed + 0.06f + gain;
            for (auto& dxy : drift) {
                dxy[0] = dxy[0] / 1.1f;
                dxy[1] = dxy[1] / 1.1f;
            }
        } else if (t == 210) {
            for (auto& dxy : drift) dxy[0] = dxy[1] = 0;
        }
        for (int k = 0; k < 5; ++k) {
            const EnemyBullet& e = run.b.bullets[1 + k];
            ASSERT_EQ(e.state, Normal) << "petal " << k;
            ASSERT_EQ(e.age, t + 1);
            ASSERT_EQ(e.speed, speed);
            ASSERT_EQ(e.driftX, drift[k][0]);
            ASSERT_EQ(e.driftY, drift[k][1]);
            ASSERT_EQ(e.angle, static_cast<float>(k) * 2 * Pi / 5 + f.turnAngle());
            ASSERT_EQ(e.x, before[k][0] + (cosF(e.angle) * speed + drift[k][0]));
            ASSERT_EQ(e.y, before[k][1] + (sinF(e.angle) * speed + drift[k][1]));
        }
        if (t == 149) {
            // Still the ring it was laid as, 150 falls of 2 pixels further on.
            float cx = 0, cy = 0;
            for (int k = 0; k < 5; ++k) {
                cx += run.b.bullets[1 + k].x / 5;
                cy += run.b.bullets[1 + k].y / 5;
            }
            EXPECT_NEAR(cx, f.centreX() + 150 * cosF(f.centreAngle()) * 2, 0.02);
            EXPECT_NEAR(cy, -50 + 150 * sinF(f.centreAngle()) * 2, 0.02);
            for (int k = 0; k < 5; ++k)
                EXPECT_NEAR(std::hypot(run.b.bullets[1 + k].x - cx, run.b.bullets[1 + k].y - cy), 15, 1e-3);
        }
    }
    EXPECT_NEAR(speed, 3.6f + 0.9f * static_cast<float>(d), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase1ByDifficulty, testing::Values(0, 1, 2, 3), nameByDifficulty);

// Without a free slot no flower is made and nothing is drawn for it; with few
// slots the centre takes the first and the petals what is left, and the
// centre's slot is free again after the call.
TEST(Phase1FullStore, TheCentreTakesTheFirstFreeSlotAndNoSlotMeansNoFlower) {
    struct Row {
        const char* name;
        std::vector<int> free;
        std::vector<int> petals;  // slots of petals 0, 1, ...
        bool drawn;               // whether the flower's three draws are made
    };
    const Row rows[] = {
        {"no slot", {}, {}, false},
        {"one slot: a centre alone", {4321}, {}, true},
        {"three slots", {7, 300, 9999}, {300, 9999}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PhaseRun run(1, 1);
        run.runThrough(6);  // next call, t = 7, lays a flower and leaves the boss alone
        run.fillStoreExcept(row.free, -1, 5000);

        platform::seedRandom(5);
        FlowerDraws f{};
        if (row.drawn) f = drawFlower();
        const int afterward = RandomUpTo(1000000);

        platform::seedRandom(5);
        run.frame();
        EXPECT_EQ(RandomUpTo(1000000), afterward);
        EXPECT_EQ(run.newBullets(), row.petals);
        for (std::size_t k = 0; k < row.petals.size(); ++k) expectPetal(run.b.bullets[row.petals[k]], f, static_cast<int>(k));
        if (!row.free.empty()) {
            EXPECT_EQ(run.b.bullets[row.free.front()].state, 0);
        }
        EXPECT_EQ(run.liveBullets(), Battle::BulletCapacity - static_cast<int>(row.free.size()) +
                                         static_cast<int>(row.petals.size()));
    }
}

// Through Battle::update: the phase starts with its row on its first call and
// ends when its 40 seconds run out (2399 calls) or its hit points are gone,
// freeing the store and handing over to phase 2 with the boss where it was.
TEST(Phase1InBattle, RunsFromItsRowToTheEndOfItsSecondsOrHitPoints) {
    struct Row {
        const char* name;
        int killAt;  // call after which the boss takes 40000; -1 never
        int calls;
    };
    for (const Row& row : {Row{"time runs out", -1, 2399}, Row{"hit points gone", 700, 701}}) {
        SCOPED_TRACE(row.name);
        Battle b;
        const InBattle run = runInBattle(b, 1, 2, row.killAt, 40000, {336, 650}, 2399, [&](int, int calls) {
            if (calls == 1) {
                EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
                EXPECT_EQ(b.timeLeft, 40);
                EXPECT_EQ(b.bossMaxHp, 40000);
            }
        });
        EXPECT_EQ(run.calls, row.calls);
        EXPECT_GT(run.mostBullets, 100);
        EXPECT_EQ(b.phase, 2);
        EXPECT_EQ(b.phaseTimer, -180);
        EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
        EXPECT_EQ(b.moveFrames, 0);  // end move None
        EXPECT_EQ(liveBulletsOf(b), 0);
    }
}

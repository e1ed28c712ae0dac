// Phase 11 across games and through Battle::update: the remembered shikigami
// slots, a shikigami store with no room, and the whole phase from its row to
// its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern10_support.h"

using namespace phase10;

namespace {

constexpr int Barrier = static_cast<int>(BulletKind::Barrier);

int countKind(const PhaseRun& run, int kind) {
    int n = 0;
    for (int i : run.newBullets()) n += run.b.bullets[i].kind == kind;
    return n;
}

// Fills every shikigami slot with a parked record the phase must not touch.
void fillShikigamiStore(Battle& b) {
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) {
        Shikigami& s = b.shikigami[i];
        s = Shikigami{};
        s.state = 5;  // neither drawn nor solid
        s.x = 10;
        s.y = 20;
        s.angle = 0.5f;
    }
}

}  // namespace

// A full shikigami store at the start leaves the slots at -1: no shikigami,
// no barrier rings, nothing moved; the boss's ring still comes with its
// sound. The slots are remembered into the next game, where Easy sets only
// the first again and the second, still -1, stays idle.
TEST(Phase11Slots, FullShikigamiStoreLeavesNoShikigamiAndTheSlotsCarryOn) {
    platform::seedRandom(1120);
    PhaseRun run(11, 3);
    fillShikigamiStore(run.b);
    SoundCapture sounds;
    for (int t = 0; t <= 60; ++t) {
        run.frame();
        SCOPED_TRACE(t);
        if (t % 30 == 0) {
            EXPECT_EQ(static_cast<int>(run.newBullets().size()), 48);  // the boss's ring alone
            EXPECT_EQ(countKind(run, Barrier), 0);
            EXPECT_EQ(sounds.sinceLastLook().shot1, 1);
        }
        for (int i = 0; i < Battle::ShikigamiCapacity; ++i) {
            const Shikigami& s = run.b.shikigami[i];
            ASSERT_EQ(s.state, 5);
            ASSERT_EQ(s.x, 10.0f);
            ASSERT_EQ(s.y, 20.0f);
            ASSERT_EQ(s.angle, 0.5f);
        }
    }

    // Next game, on Easy, with a parked record in slot 1 that the
    // remembered -1 must leave alone.
    run.restart(0);
    Shikigami& parked = run.b.shikigami[1];
    parked = Shikigami{};
    parked.state = 5;
    parked.x = 10;
    parked.y = 20;
    for (int t = 0; t <= 30; ++t) run.frame();
    EXPECT_EQ(run.b.shikigami[0].state, 1);
    EXPECT_EQ(run.b.shikigami[0].x, 336 + 300 * static_cast<float>(std::sin(static_cast<double>(30.0f * Pi / 240))));
    EXPECT_EQ(parked.x, 10.0f);
    EXPECT_EQ(parked.angle, 0.0f);
    EXPECT_EQ(static_cast<int>(run.newBullets().size()), 2 * 20);
    EXPECT_EQ(countKind(run, Barrier), 20);
}

// On Easy and Normal the second slot is left as it was (slot 1 from the
// start of the run or from a Hard game); slot 1 stays free, so only one
// shikigami flies and two rings leave per volley.
TEST(Phase11Slots, EasyAndNormalFlyOneShikigamiAfterAHardGame) {
    platform::seedRandom(1121);
    PhaseRun run(11, 2);
    run.runThrough(30);
    EXPECT_EQ(run.liveShikigami(), 2);
    EXPECT_EQ(countKind(run, Barrier), 64);

    for (int d : {0, 1}) {
        SCOPED_TRACE(d);
        run.restart(d);
        run.runThrough(60);
        EXPECT_EQ(run.liveShikigami(), 1);
        EXPECT_EQ(run.b.shikigami[1].state, 0);
        const int w = d == 0 ? 20 : 32;
        EXPECT_EQ(static_cast<int>(run.newBullets().size()), 2 * w);
        EXPECT_EQ(countKind(run, Barrier), w);
    }
}

// Normal, played through Battle::update: the first call finds the boss Idle
// and starts the phase; it runs its forty seconds with one shikigami and a
// volley every 30 frames, then everything is freed and the boss stays.
// Shooting the hit points away ends it at once on Lunatic.
TEST(Phase11WholePhase, RunsFortySecondsOrUntilItsHitPointsAreGone) {
    PlayerShot shots[Player::ShotCapacity] = {};
    struct Row {
        int d;
        int hitAt;  // call whose damage takes every hit point; -1 none
        int calls;
        int volleys;
    };
    for (Row row : {Row{1, -1, 2399, 80}, Row{3, 100, 101, 4}}) {
        SCOPED_TRACE(row.d);
        platform::seedRandom(1122);
        Battle b;
        b.reset(row.d);
        b.phase = 11;
        while (b.phaseTimer < 0) b.update(shots, 0, 0, 0, 336, 640);
        ASSERT_EQ(b.state, static_cast<int>(BattleState::Idle));

        int calls = 0;
        int volleys = 0;
        float lastX = 0, lastY = 0;
        while (b.phase == 11) {
            ASSERT_EQ(b.phaseTimer, calls);
            lastX = b.bossX;
            lastY = b.bossY;
            const int damage = calls == row.hitAt ? 40000 : 0;
            b.update(shots, damage, 0, 0, 336, 640);
            ++calls;
            for (int i = 0; i < Battle::BulletCapacity; ++i) {
                if (b.bullets[i].state > 0 && b.bullets[i].age == 1) {
                    ++volleys;
                    break;
                }
            }
            if (calls == 1) {
                EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
                EXPECT_EQ(b.timeLeft, 40);
                EXPECT_EQ(b.bossMaxHp, 40000);
                EXPECT_EQ(b.endMove, static_cast<int>(EndMove::None));
                EXPECT_EQ(b.moveMode, 1);
            }
            if (b.phase == 11) {
                int live = 0;
                for (int i = 0; i < Battle::ShikigamiCapacity; ++i) live += b.shikigami[i].state > 0;
                ASSERT_EQ(live, row.d >= 2 ? 2 : 1);
            }
            ASSERT_LT(calls, 3000);
        }
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(volleys, row.volleys);
        EXPECT_EQ(b.phase, 12);
        EXPECT_EQ(b.phaseTimer, -180);
        EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
        for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_EQ(b.bullets[i].state, 0);
        for (int i = 0; i < Battle::ShikigamiCapacity; ++i) ASSERT_EQ(b.shikigami[i].state, 0);
        EXPECT_EQ(b.moveFrames, 0);
        EXPECT_NEAR(b.bossX, lastX, 5);
        EXPECT_NEAR(b.bossY, lastY, 5);
    }
}

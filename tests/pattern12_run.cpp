// The turning-squares card played whole through Battle::update: it starts with
// its row, keeps its cycle of figures for 55 seconds and leaves the field.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern12_support.h"

using namespace phase12;

namespace {

// Lasers alive after the call with timer t: the first figure of a cycle from
// c = 60 until it is freed at 480, the second from c = 420 until c = 120 of
// the next cycle.
int lasersAfter(int t) {
    const int c = t % 840;
    int n = 0;
    if (c >= 60 && c <= 479) n += 16;
    if (c >= 420 || (c < 120 && t >= 840)) n += 12;
    return n;
}

}  // namespace

TEST(Phase12Run, WholeCardThroughTheBattleFrame) {
    Battle b;
    b.reset(1);
    b.phase = 12;
    static PlayerShot shots[Player::ShotCapacity] = {};
    const float px = 150, py = 600;

    while (b.phaseTimer < 0) b.update(shots, 0, 0, 0, px, py);
    ASSERT_EQ(b.state, static_cast<int>(BattleState::Idle));

    int lastCall = -1;
    int peak = 0;
    while (b.phase == 12) {
        const int t = b.phaseTimer;
        ASSERT_EQ(t, lastCall + 1);
        b.update(shots, 0, 0, 0, px, py);
        lastCall = t;
        if (b.phase != 12) break;
        if (t == 0) {
            EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
            EXPECT_EQ(b.timeLeft, 55);
            EXPECT_EQ(b.bossHp, 70000);
            EXPECT_EQ(b.bossMaxHp, 70000);
            EXPECT_EQ(b.endMove, static_cast<int>(EndMove::Leave));
            EXPECT_EQ(b.moveMode, 1);
        }
        int lasers = 0, bullets = 0;
        for (int i = 0; i < Battle::LaserCapacity; ++i) lasers += b.lasers[i].state > 0;
        for (int i = 0; i < Battle::BulletCapacity; ++i) bullets += b.bullets[i].state > 0;
        ASSERT_EQ(lasers, lasersAfter(t)) << "t = " << t;
        peak = std::max(peak, bullets);
        if (t >= 60) {
            EXPECT_NEAR(b.bossX, 336, 1e-3);
            EXPECT_NEAR(b.bossY, 360, 1e-3);
        }
    }
    // 55 seconds of card: the call with timer 3298 runs the seconds out.
    EXPECT_EQ(lastCall, 3298);
    EXPECT_GT(peak, 0);
    EXPECT_EQ(b.phase, 13);
    EXPECT_EQ(b.phaseTimer, -180);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
    for (int i = 0; i < Battle::LaserCapacity; ++i) ASSERT_EQ(b.lasers[i].state, 0);
    for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_EQ(b.bullets[i].state, 0);
    // The boss, at the centre and so not left of it, leaves to the top right.
    EXPECT_GT(b.moveFrames, 0);
    EXPECT_NEAR(b.moveAngle, aim(336, 360, 772, -200), 1e-4);
}

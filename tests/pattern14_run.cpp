// The compass card run whole through the battle frame: it starts with its
// row and ends when its seconds or the boss's hit points run out.
#include <gtest/gtest.h>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern14_support.h"

using namespace phase14;

namespace {

int liveOf(const Battle& b) {
    int n = 0;
    for (int i = 0; i < Battle::BulletCapacity; ++i) n += b.bullets[i].state > 0;
    for (int i = 0; i < Battle::LaserCapacity; ++i) n += b.lasers[i].state > 0;
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) n += b.shikigami[i].state > 0;
    return n;
}

}  // namespace

// On Easy it is the last phase: it runs its 150 seconds out, and its end
// defeats the boss.
TEST(Phase14Run, OnEasyRunsItsSecondsOutAndDefeatsTheBoss) {
    Phase14Run run(0);
    PlayerShot shots[Player::ShotCapacity] = {};
    Battle& b = run.b;

    b.update(shots, 0, 0, 0, run.px, run.py);
    EXPECT_EQ(b.phaseTimer, 1);
    EXPECT_EQ(b.timeLeft, 150);
    EXPECT_EQ(b.bossHp, 100000);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(b.endMove, static_cast<int>(EndMove::ToCentre));

    int frames = 1;
    int mostMines = 0;
    while (b.state == static_cast<int>(BattleState::Active) && frames < 10000) {
        b.update(shots, 0, 0, 0, run.px, run.py);
        ++frames;
        mostMines = std::max(mostMines, run.liveShikigami());
    }
    // The calls with timers 0 to 8998; the seconds run out in the last one's step.
    EXPECT_EQ(frames, 8999);
    EXPECT_EQ(mostMines, 62);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Defeated));
    EXPECT_EQ(b.phase, 15);
    EXPECT_EQ(liveOf(b), 0);
    b.update(shots, 0, 0, 0, run.px, run.py);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Cleared));
}

// Elsewhere the boss's hit points end it: the stores are freed and the boss
// heads for the centre before the final card.
TEST(Phase14Run, ShotDownItHandsOverToTheFinalCard) {
    Phase14Run run(2);
    PlayerShot shots[Player::ShotCapacity] = {};
    Battle& b = run.b;
    for (int t = 0; t < 700; ++t) b.update(shots, 0, 0, 0, run.px, run.py);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
    EXPECT_GT(liveOf(b), 62);
    b.update(shots, 100000, 0, 0, run.px, run.py);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
    EXPECT_EQ(b.phase, 15);
    EXPECT_EQ(b.phaseTimer, -180);
    EXPECT_EQ(liveOf(b), 0);
    EXPECT_EQ(b.moveFrames, 120);
}

// A Battle with empty stores and radii chosen for easy geometry, shared by
// the motion, hit and laser suites. One instance for the whole binary: the
// stores are 10,000 records and the constructor loads pictures.
#pragma once

#include <algorithm>

#include "battle/Battle.h"
#include "battle/Player.h"
#include "battle/PlayerShot.h"

namespace battle_motion_test {

inline Battle& sharedBattle() {
    static Battle battle;
    return battle;
}

// Empties every store and puts the boss out of the way, idle.
inline Battle& freshBattle() {
    Battle& b = sharedBattle();
    std::fill(b.bullets, b.bullets + Battle::BulletCapacity, EnemyBullet{});
    std::fill(b.lasers, b.lasers + Battle::LaserCapacity, Laser{});
    std::fill(b.shikigami, b.shikigami + Battle::ShikigamiCapacity, Shikigami{});
    b.state = static_cast<int>(BattleState::Idle);
    b.bossX = 336.0f;
    b.bossY = -300.0f;
    b.graze = 0;
    // Round radii keep the expected points exact.
    for (float& r : b.hitRadius) r = 4.0f;
    b.hitRadius[6] = 10.0f;
    return b;
}

// One Battle::update with nothing else going on: the clock held far before
// the first phase (no pattern runs, no timed event fires), no boss move
// pending, no shots and hit points to spare, so that only the hit test and
// the graze count act on the stores. Returns the frame's result.
inline int updateOnly(Battle& b, float px, float py) {
    static PlayerShot noShots[Player::ShotCapacity] = {};
    b.phaseTimer = -1000;
    b.moveFrames = 0;
    b.bossHp = 1;
    b.timeLeft = -99;
    return b.update(noShots, 0, 0, 0, px, py);
}

inline EnemyBullet bullet(int state, float x, float y, float angle = 0.0f, float speed = 0.0f, int kind = 0) {
    EnemyBullet e{};
    e.state = state;
    e.x = x;
    e.y = y;
    e.angle = angle;
    e.speed = speed;
    e.kind = kind;
    e.grazeLeft = 1;
    return e;
}

}  // namespace battle_motion_test

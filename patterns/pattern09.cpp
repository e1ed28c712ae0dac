// Phase 9, a plain attack: once a second a dense ring of kodama in a random
// turn (on Lunatic a second one half a second later), which leaves fast and
// brakes to a steady crawl. The boss keeps still.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int KeepAge = 10;
constexpr int BrakingTag = 0;

// Bullets per ring, by difficulty: Lunatic's rings are thinner than Hard's
// but come twice as often.
constexpr int ringSize[4] = {80, 100, 116, 108};

void ring(Battle& b) {
    const int m = ringSize[b.difficulty];
    const float base = randomAngle();
    for (int i = 0; i < m; ++i) {
        const float angle = Pi * 2 * static_cast<float>(i) / static_cast<float>(m) + base;
        spawnBullet(b, Normal, b.bossX, b.bossY, angle, 5, Kodama, 7, KeepAge, BrakingTag);
    }
    playOnce(b.shotSound1);
}

// From speed 5 down to about 2 over the half second from age 60.
void brake(Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state != Normal || e.tag != BrakingTag) continue;
        if (e.age >= 60 && e.age <= 89) e.speed = e.speed - 0.1f;
    }
}

}  // namespace

void Battle::pattern09(float, float) {
    if (state == static_cast<int>(BattleState::Idle)) {
        applyPhaseRow(*this, 9);
        phaseTimer = 0;
    }
    const int t = phaseTimer;

    if (t % 60 == 0) ring(*this);
    if (difficulty == static_cast<int>(Difficulty::Lunatic) && t % 60 == 30) ring(*this);

    brake(*this);

    moveBullets();
}

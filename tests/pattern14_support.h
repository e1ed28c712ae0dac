// Drives the compass card in-process: the pattern with timer t, then the
// phase step, as the battle loop does; or, for the odama and mine rules, the
// pattern alone at a chosen timer.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "pattern_support.h"

namespace phase14 {

constexpr float Pi = 3.14159265358979f;

constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);
constexpr int FaintLasting = static_cast<int>(BulletState::FaintLasting);
constexpr int Kome = static_cast<int>(BulletKind::Kome);
constexpr int Odama = static_cast<int>(BulletKind::Odama);
constexpr int Bkumaibo = static_cast<int>(BulletKind::Bkumaibo);

// A handle no loaded sound has, so the trace names the card's sound plainly.
constexpr int ShotSound1 = 9102;

inline float fcos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
inline float fsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

struct Phase14Run {
    Battle b;
    float px = 336;
    float py = 640;

    explicit Phase14Run(int d) { restart(d); }

    // A new battle on difficulty d, taken straight to phase 14 and run up to
    // the frame of the card's first call, with the boss where phase 13 leaves it.
    void restart(int d) {
        b.reset(d);
        b.phase = 14;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
        b.bossX = 336;
        b.bossY = 150;
        b.moveFrames = 0;
        b.shotSound1 = ShotSound1;
    }

    // One frame with timer t = b.phaseTimer.
    void frame(int damage = 0) {
        b.pattern14(px, py);
        b.stepPhase(damage, 0);
    }
    void runThrough(int t) {
        while (b.phaseTimer <= t && b.phase == 14) frame();
    }
    // The pattern alone, as if its timer stood at t.
    void callAt(int t) {
        b.phaseTimer = t;
        b.pattern14(px, py);
    }

    std::vector<int> bulletsAged(int age) const {
        std::vector<int> slots;
        for (int i = 0; i < Battle::BulletCapacity; ++i)
            if (b.bullets[i].state > 0 && b.bullets[i].age == age) slots.push_back(i);
        return slots;
    }
    // Made by the last call: its mover has aged them once.
    std::vector<int> newBullets() const { return bulletsAged(1); }
    int liveBullets() const {
        int n = 0;
        for (int i = 0; i < Battle::BulletCapacity; ++i) n += b.bullets[i].state > 0;
        return n;
    }
    int liveLasers() const {
        int n = 0;
        for (int i = 0; i < Battle::LaserCapacity; ++i) n += b.lasers[i].state > 0;
        return n;
    }
    int liveShikigami() const {
        int n = 0;
        for (int i = 0; i < Battle::ShikigamiCapacity; ++i) n += b.shikigami[i].state > 0;
        return n;
    }
    void clearStores() {
        for (int i = 0; i < Battle::BulletCapacity; ++i) b.bullets[i].state = 0;
        for (int i = 0; i < Battle::LaserCapacity; ++i) b.lasers[i].state = 0;
        for (int i = 0; i < Battle::ShikigamiCapacity; ++i) b.shikigami[i].state = 0;
    }
    // A still, harmless bullet that only takes up slot i.
    void block(int i) {
        EnemyBullet& e = b.bullets[i];
        e = EnemyBullet{};
        e.state = FaintLasting;
        e.x = 336;
        e.y = 700;
        e.keepAge = 1000000;
        e.age = 1000;  // not to be taken for a bullet of the call
    }
    void fillBullets() {
        for (int i = 0; i < Battle::BulletCapacity; ++i) block(i);
    }
};

// Where a bullet placed at (x, y) stands after the one move at the end of
// the call that placed it.
inline void movedOnce(const EnemyBullet& e, float x, float y, float& mx, float& my) {
    mx = x + fcos(e.angle) * e.speed + 0.0f;
    my = y + fsin(e.angle) * e.speed + 0.0f;
}

// Counts the card's shot sounds in the trace, call by call.
class ShotSoundCount : pattern_support::TraceTap {
public:
    int sinceLastLook() {
        int n = 0;
        for (int handle : pattern_support::startedHandles(takeNew())) n += handle == ShotSound1;
        return n;
    }
};

}  // namespace phase14

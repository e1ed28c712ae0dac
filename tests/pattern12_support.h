// Drives the turning-squares card in-process, frame by frame, the way the
// battle loop does: the pattern with timer t, then the phase step.
#pragma once

#include <vector>

#include "battle/Battle.h"
#include "pattern_support.h"
#include "platform/device.h"

namespace phase12 {

using pattern_support::aim;
using pattern_support::cosF;
using pattern_support::Pi;
using pattern_support::Point;
using pattern_support::sinF;

constexpr int Small = static_cast<int>(BulletKind::Small);
constexpr int Yosei = static_cast<int>(BulletKind::Yosei);
constexpr int Normal = static_cast<int>(BulletState::Normal);

// One move of the bullet mover.
inline Point moved(const EnemyBullet& e) {
    return {e.x + cosF(e.angle) * e.speed + e.driftX, e.y + sinF(e.angle) * e.speed + e.driftY};
}

struct Phase12Run {
    Battle b;
    float px = 336;
    float py = 640;

    explicit Phase12Run(int d) { restart(d); }

    // A new battle on difficulty d that goes straight to this card: the boss
    // makes its entry and the timer counts up to the card's first call.
    void restart(int d) {
        b.reset(d);
        b.phase = 12;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    void frame(int damage = 0) {
        b.pattern12(px, py);
        b.stepPhase(damage, 0);
    }
    // Runs frames until the next call would see timer t (or the card is over).
    void runUntil(int t) {
        while (b.phaseTimer < t && b.phase == 12) frame();
    }
    // Runs frames up to and including the call with timer t.
    void runThrough(int t) { runUntil(t + 1); }

    // Slots of the bullets with this tag made by the last call: the second
    // move of that call has aged them once.
    std::vector<int> newBullets(int tag) const {
        std::vector<int> slots;
        for (int i = 0; i < Battle::BulletCapacity; ++i)
            if (b.bullets[i].state > 0 && b.bullets[i].age == 1 && b.bullets[i].tag == tag) slots.push_back(i);
        return slots;
    }
    int liveBullets(int tag) const {
        int n = 0;
        for (int i = 0; i < Battle::BulletCapacity; ++i) n += b.bullets[i].state > 0 && b.bullets[i].tag == tag;
        return n;
    }
    int liveLasers(int tag) const {
        int n = 0;
        for (int i = 0; i < Battle::LaserCapacity; ++i) n += b.lasers[i].state > 0 && b.lasers[i].tag == tag;
        return n;
    }
};

}  // namespace phase12

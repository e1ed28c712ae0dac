// Drives the final spell card in-process: the pattern with timer t, then the
// phase step, as the battle loop does; plus ways to read which sub-pattern a
// segment runs from what it spawns on its first frame.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "patterns/pattern15.h"
#include "platform/device.h"
#include "pattern_support.h"

namespace phase15 {

constexpr float Pi = 3.14159265358979f;
constexpr int Lasting = static_cast<int>(BulletState::Lasting);
constexpr int FaintLasting = static_cast<int>(BulletState::FaintLasting);
constexpr int Barrier = static_cast<int>(BulletKind::Barrier);
constexpr int Ofuda = static_cast<int>(BulletKind::Ofuda);

// Seconds of the card by difficulty (Easy never gets there).
inline int cardSeconds(int d) { return 30 * (d + 2); }

// Building a Battle loads every picture of the fight, so the tests share one
// and reset it.
inline Battle& sharedBattle() {
    static Battle battle;
    return battle;
}

struct FinaleRun {
    Battle& b = sharedBattle();

    explicit FinaleRun(int d) { restart(d); }

    // The card about to make its first call: phase 14's end left the boss at
    // the centre, the state Idle and the stores empty.
    void restart(int d) {
        b.reset(d);
        b.shotSound1 = -1;
        b.phase = 15;
        b.phaseTimer = 0;
        b.endMove = 0;
        b.bossX = 336;
        b.bossY = 360;
    }

    void frame() {
        b.pattern15(0, 0);
        b.stepPhase(0, 0);
    }
    // Runs frames up to and including the call with timer t.
    void runThrough(int t) {
        while (b.phaseTimer <= t && b.state != static_cast<int>(BattleState::Defeated)) frame();
    }

    void clearStore() {
        for (int i = 0; i < Battle::BulletCapacity; ++i) b.bullets[i].state = 0;
    }
    // Skips straight to the segment start t = 900k as the clock would show it
    // and makes that one call.
    void jumpToSegment(int k) {
        b.phaseTimer = 900 * k;
        b.timeLeft = cardSeconds(b.difficulty) - 15 * k;
        b.pattern15(0, 0);
    }

    // Bullets made by the last call (the mover at its end aged them once), in
    // slot order, which is the order they were made in.
    std::vector<int> newBullets() const {
        std::vector<int> slots;
        for (int i = 0; i < Battle::BulletCapacity; ++i)
            if (b.bullets[i].state > 0 && b.bullets[i].age == 1) slots.push_back(i);
        return slots;
    }
    int liveBullets() const {
        int n = 0;
        for (int i = 0; i < Battle::BulletCapacity; ++i) n += b.bullets[i].state > 0;
        return n;
    }
};

// Which sub-pattern made the bullets of a segment's first frame (u = 0), told
// by the first bullet made: each sub-pattern opens with its own launch age.
inline int subPatternOfFirstFrame(const Battle& b) {
    int first = -1;
    for (int i = 0; i < Battle::BulletCapacity && first < 0; ++i)
        if (b.bullets[i].state > 0 && b.bullets[i].age == 1) first = i;
    if (first < 0) return 0;
    const EnemyBullet& e = b.bullets[first];
    if (e.kind == Ofuda) return 10;
    switch (e.tag) {
    case 480:
        return 1;
    case 300:
        return 2;
    case 510:
        return e.keepAge == 100 ? 3 : 5;
    case 450:
        return 4;
    case 360:
        return 6;
    case 390:
        return 7;
    case 780:
        return 8;
    case 420:
        return 9;
    default:
        return -e.tag;
    }
}

// Captures the platform trace in memory and counts the sound starts of one
// handle since the last look.
class SoundCounter : pattern_support::TraceTap {
public:
    explicit SoundCounter(int handle) : handle_(handle) {}

    int sinceLastLook() {
        int n = 0;
        for (int h : pattern_support::startedHandles(takeNew())) n += h == handle_;
        return n;
    }

private:
    int handle_;
};

}  // namespace phase15

// Drives the opening spell card in-process, frame by frame, the way the
// battle loop does: the pattern with timer t, then the phase step.
#pragma once

#include <cmath>
#include <vector>

#include "battle/Battle.h"
#include "platform/device.h"

namespace phase0 {

constexpr float Pi = 3.14159265358979f;

// The card's sweep is kept across battles for the whole process. A test that
// wants to see it start from rest can only do so if nothing before it in this
// process has reached the sweeping fans.
inline bool& sweepReached() {
    static bool reached = false;
    return reached;
}

struct Point {
    float x, y;
};

// The four emitters after the rise, in their order, for a difficulty.
inline std::vector<Point> emittersAfterRise(int d) {
    float o = d == 0 ? -10.0f : 0.0f;
    return {{206 + o, 100}, {116 + o, 250}, {466 - o, 100}, {556 - o, 250}};
}
// Where a bullet placed at (x, y) stands after the one move the card makes at
// the end of the call that placed it.
inline Point movedOnce(float x, float y, float angle, float speed) {
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    return {x + c * speed + 0.0f, y + s * speed + 0.0f};
}

// Their sweep signs.
constexpr float sweepSign[4] = {+1, -1, -1, +1};

struct Phase0Run {
    Battle b;
    float px = 336;
    float py = 640;

    // A new battle on difficulty d, run through the boss's entry up to the
    // frame of the card's first call (no dialogue).
    explicit Phase0Run(int d) { restart(d); }

    void restart(int d) {
        b.reset(d);
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    // One frame with timer t = b.phaseTimer; `damage` lands after the call.
    void frame(int damage = 0) {
        if (b.phaseTimer >= 450 && b.phase == 0) sweepReached() = true;
        b.pattern00(px, py);
        b.stepPhase(damage, 0);
    }
    // Runs frames until the next call would see timer t (or the card is over).
    void runUntil(int t) {
        while (b.phaseTimer < t && b.phase == 0) frame();
    }
    // Runs frames up to and including the call with timer t.
    void runThrough(int t) { runUntil(t + 1); }

    // Slots of the bullets made by the last call: the mover at its end has
    // aged them exactly once.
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
};

}  // namespace phase0

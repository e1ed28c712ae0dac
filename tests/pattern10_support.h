// Drives one phase's pattern in-process, frame by frame, the way the battle
// loop does (the pattern with timer t, then the phase step), and listens to
// the sounds it starts through the platform trace. Used by the tests of
// phases 10 and 11.
#pragma once

#include <gtest/gtest.h>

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

namespace phase10 {

constexpr float Pi = 3.14159265358979f;

// A handle no loaded sound has, so that the trace names the volley sound plainly.
constexpr int ShotSound1 = 9102;

struct Point {
    float x, y;
};

// Where a bullet placed at (x, y) stands after the one move made at the end
// of the call that placed it.
inline Point movedOnce(float x, float y, float angle, float speed) {
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    return {x + c * speed + 0.0f, y + s * speed + 0.0f};
}

struct PhaseRun {
    Battle b;
    int phase;
    Battle::Pattern pattern;
    float px = 336;
    float py = 640;

    PhaseRun(int phaseIndex, Battle::Pattern p, int d) : phase(phaseIndex), pattern(p) { restart(d); }

    // A new battle on difficulty d, moved on to this phase and run up to the
    // frame of the pattern's first call. The boss has entered to (336, 150).
    void restart(int d) {
        b.reset(d);
        b.phase = phase;
        b.shotSound1 = ShotSound1;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    // One frame with timer t = b.phaseTimer; `damage` lands after the call.
    void frame(int damage = 0) {
        (b.*pattern)(px, py);
        b.stepPhase(damage, 0);
    }
    // Runs frames until the next call would see timer t (or the phase is over).
    void runUntil(int t) {
        while (b.phaseTimer < t && b.phase == phase) frame();
    }
    // Runs frames up to and including the call with timer t.
    void runThrough(int t) { runUntil(t + 1); }

    // Slots of the bullets made by the last call: its mover has aged them once.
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
    int liveShikigami() const {
        int n = 0;
        for (int i = 0; i < Battle::ShikigamiCapacity; ++i) n += b.shikigami[i].state > 0;
        return n;
    }
};

// Captures the trace in memory and counts the volley sounds each look.
class SoundCapture : pattern_support::TraceTap {
public:
    // How many sounds of any kind, and how many volley sounds, were started
    // since the last look.
    struct Count {
        int all = 0;
        int shot1 = 0;
    };
    Count sinceLastLook() {
        Count c;
        for (int handle : pattern_support::startedHandles(takeNew())) {
            ++c.all;
            if (handle == ShotSound1) ++c.shot1;
        }
        return c;
    }
};

inline std::string difficultyName(const testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Easy", "Normal", "Hard", "Lunatic"};
    return names[info.param];
}

}  // namespace phase10

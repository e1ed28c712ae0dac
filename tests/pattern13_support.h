// Drives the bullet-graph card in-process, frame by frame, the way the battle
// loop does: the pattern with timer t, then the phase step.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "platform/device.h"
#include "pattern_support.h"

namespace phase13 {

constexpr float Pi = 3.14159265358979f;
constexpr int Lasting = static_cast<int>(BulletState::Lasting);

inline float fcos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
inline float fsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

struct Point {
    float x, y;
};

struct Phase13Run {
    Battle b;
    float px = 336;
    float py = 640;

    explicit Phase13Run(int d) { restart(d); }

    // A new battle on difficulty d that goes straight to this card.
    void restart(int d) {
        b.reset(d);
        b.phase = 13;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    void frame() {
        b.pattern13(px, py);
        b.stepPhase(0, 0);
    }
    void runUntil(int t) {
        while (b.phaseTimer < t && b.phase == 13) frame();
    }
    void runThrough(int t) { runUntil(t + 1); }

    // Makes the card's first call, then moves its clock straight to t: the
    // pattern keeps nothing but the timer and its records.
    void startAndJumpTo(int t) {
        frame();
        b.clearBullets();
        b.phaseTimer = t;
    }

    std::vector<int> live(int tag) const {
        std::vector<int> slots;
        for (int i = 0; i < Battle::BulletCapacity; ++i)
            if (b.bullets[i].state > 0 && b.bullets[i].tag == tag) slots.push_back(i);
        return slots;
    }
    int liveLasers() const {
        int n = 0;
        for (int i = 0; i < Battle::LaserCapacity; ++i) n += b.lasers[i].state > 0;
        return n;
    }
    // A still graph point, as a plotting frame would leave it.
    void putPoint(int slot, int tag, float x, float y) {
        EnemyBullet& e = b.bullets[slot];
        e = EnemyBullet{};
        e.state = Lasting;
        e.x = x;
        e.y = y;
        e.kind = static_cast<int>(BulletKind::Small);
        e.colour = 1;
        e.tag = tag;
        e.age = 100;
        e.grazeLeft = 1;
    }
};

// Captures the platform trace in memory; hands out the lines each call added.
class TraceCapture : pattern_support::TraceTap {
public:
    // The operations and arguments since the last look, without the frame
    // number, one string per line.
    std::vector<std::string> linesSinceLastLook() {
        std::istringstream in(takeNew());
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t space = line.find(' ');
            out.push_back(space == std::string::npos ? line : line.substr(space + 1));
        }
        return out;
    }
};

}  // namespace phase13

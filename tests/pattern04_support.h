// Drives one phase's pattern in-process, frame by frame, the way the battle
// loop does (the pattern with timer t, then the phase step), and reads the
// sounds it starts from the platform trace. Shared by the tests of phases 4,
// 5 and 6.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace phasedrive {

constexpr float Pi = 3.14159265358979f;

inline float toFloat(double v) { return static_cast<float>(v); }
inline float fcos(float a) { return toFloat(std::cos(static_cast<double>(a))); }
inline float fsin(float a) { return toFloat(std::sin(static_cast<double>(a))); }
inline float fatan2(float y, float x) { return toFloat(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

struct Point {
    float x, y;
};

// Where a bullet placed at (x, y) stands after the one move made at the end
// of the call that placed it.
inline Point movedOnce(Point p, float angle, float speed) {
    return {p.x + fcos(angle) * speed + 0.0f, p.y + fsin(angle) * speed + 0.0f};
}

struct PhaseRun {
    Battle b;
    int n;
    float px = 336;
    float py = 600;

    // A new battle on difficulty d that goes straight to phase n, run through
    // the boss's entry up to the frame of the phase's first call.
    PhaseRun(int phase, int d) : n(phase) { restart(d); }

    void restart(int d) {
        b.reset(d);
        b.phase = n;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    // One frame with timer t = b.phaseTimer; `damage` lands after the call.
    void frame(int damage = 0) {
        (b.*b.pattern[n])(px, py);
        b.stepPhase(damage, 0);
    }
    // Runs frames until the next call would see timer t (or the phase is over).
    void runUntil(int t) {
        while (b.phaseTimer < t && b.phase == n) frame();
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
        int count = 0;
        for (int i = 0; i < Battle::BulletCapacity; ++i) count += b.bullets[i].state > 0;
        return count;
    }

    // Fills every bullet slot with a parked, harmless bullet that no script
    // touches, then frees the given slots.
    void fillStoreExcept(std::initializer_list<int> freeSlots) {
        for (int i = 0; i < Battle::BulletCapacity; ++i) {
            EnemyBullet& e = b.bullets[i];
            e = EnemyBullet{};
            e.state = static_cast<int>(BulletState::FaintLasting);
            e.x = 336;
            e.y = 400;
            e.keepAge = 1 << 30;
            e.age = 5;
            e.tag = 12345;
        }
        for (int i : freeSlots) b.bullets[i].state = 0;
    }
};

// Handles no loaded sound has, so that the trace names each sound plainly.
constexpr int ShotSound1 = 9002;
constexpr int ShotSound2 = 9003;

inline void nameSounds(Battle& b) {
    b.shotSound1 = ShotSound1;
    b.shotSound2 = ShotSound2;
}

// Captures the trace in memory and hands out the pattern sounds started since
// the last look.
class SoundCapture {
public:
    SoundCapture() : file_(open_memstream(&buffer_, &size_)) { platform::setTraceSink(file_); }
    ~SoundCapture() {
        platform::setTraceSink(nullptr);
        std::fclose(file_);
        std::free(buffer_);
    }
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    // "shot1" and "shot2" in the order started, separated by spaces.
    std::string sinceLastLook() {
        std::fflush(file_);
        std::string text(buffer_ + read_, size_ - read_);
        read_ = size_;
        std::istringstream lines(text);
        std::string line, out;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string frame, op;
            int handle = 0;
            if (!(words >> frame >> op >> handle) || op != "StartSound") continue;
            const char* name = handle == ShotSound1 ? "shot1" : handle == ShotSound2 ? "shot2" : nullptr;
            if (!name) continue;
            if (!out.empty()) out += ' ';
            out += name;
        }
        return out;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    std::FILE* file_;
};

// Runs phase n on difficulty d through Battle::update from its first call
// with no damage and an idle player, and reports what the engine saw.
struct WholePhase {
    int calls = 0;            // frames on which the phase's timer was 0 or more
    int firstTimeLeft = 0;    // after the first frame
    int firstHp = 0;
    int firstState = 0;
    int firstEndMove = 0;
    int firstMoveMode = 0;
    int lastTimer = 0;        // the timer of the last call
    int nextPhase = 0;
    int liveAfter = 0;        // bullets left once the phase has ended
};

inline WholePhase runWholePhase(int n, int d) {
    static PlayerShot shots[Player::ShotCapacity] = {};
    PhaseRun run(n, d);
    WholePhase out;
    while (run.b.phase == n && out.calls < 100000) {
        const int t = run.b.phaseTimer;
        run.b.update(shots, 0, 0, 0, 40, 680);
        if (out.calls == 0) {
            out.firstTimeLeft = run.b.timeLeft;
            out.firstHp = run.b.bossMaxHp;
            out.firstState = run.b.state;
            out.firstEndMove = run.b.endMove;
            out.firstMoveMode = run.b.moveMode;
        }
        out.lastTimer = t;
        ++out.calls;
    }
    out.nextPhase = run.b.phase;
    out.liveAfter = run.liveBullets();
    return out;
}

}  // namespace phasedrive

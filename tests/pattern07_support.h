// Drives one phase in-process, frame by frame, the way the battle loop does:
// the phase's pattern with timer t, then the phase step. Also shared by the
// tests of phases 8 and 9.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/PlayerShot.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace phasetest {

constexpr float Pi = 3.14159265358979f;

// A handle no loaded sound has, so that the trace names the volley sound plainly.
constexpr int ShotSound1 = 9102;

inline float fcos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
inline float fsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

struct PhaseRun {
    Battle b;
    int phase;
    float px = 336;
    float py = 640;

    PhaseRun(int phaseIndex, int d) : phase(phaseIndex) { restart(d); }

    // A new battle on difficulty d that jumps straight to this phase: the
    // boss makes its entry to (336, 150) and the timer counts up to the
    // phase's first call.
    void restart(int d) {
        b.reset(d);
        b.phase = phase;
        b.shotSound1 = ShotSound1;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    // One frame with timer t = b.phaseTimer; `damage` lands after the call.
    void frame(int damage = 0) {
        (b.*b.pattern[b.phase])(px, py);
        b.stepPhase(damage, 0);
    }
    // Runs frames until the next call would see timer t (or the phase is over).
    void runUntil(int t) {
        while (b.phaseTimer < t && b.phase == phase) frame();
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
    // Fills every free slot with a parked, harmless bullet no script acts on.
    void fillStore() {
        for (int i = 0; i < Battle::BulletCapacity; ++i) {
            EnemyBullet& e = b.bullets[i];
            if (e.state > 0) continue;
            e = EnemyBullet{};
            e.state = static_cast<int>(BulletState::FaintLasting);
            e.x = 336;
            e.y = 360;
            e.keepAge = 1 << 30;
            e.age = 1 << 20;
            e.tag = -999;
        }
    }
};

// Where a bullet placed at (x, y) stands after one move along (angle, speed).
inline void expectMovedOnceFrom(const EnemyBullet& e, float x, float y) {
    EXPECT_EQ(e.x, x + fcos(e.angle) * e.speed + 0.0f);
    EXPECT_EQ(e.y, y + fsin(e.angle) * e.speed + 0.0f);
}

inline void expectSpawnDefaults(const EnemyBullet& e) {
    EXPECT_EQ(e.driftX, 0.0f);
    EXPECT_EQ(e.driftY, 0.0f);
    EXPECT_EQ(e.grazeLeft, 1);
}

// Counts the volley sounds started while it is alive, from the trace.
class SoundCount {
public:
    SoundCount() : file_(open_memstream(&buffer_, &size_)) { platform::setTraceSink(file_); }
    ~SoundCount() {
        platform::setTraceSink(nullptr);
        std::fclose(file_);
        std::free(buffer_);
    }
    SoundCount(const SoundCount&) = delete;
    SoundCount& operator=(const SoundCount&) = delete;

    // Volley sounds since the last look.
    int sinceLastLook() {
        std::fflush(file_);
        std::string text(buffer_ + read_, size_ - read_);
        read_ = size_;
        std::istringstream lines(text);
        std::string line;
        int n = 0;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string frame, op;
            int handle = 0;
            if ((words >> frame >> op >> handle) && op == "StartSound" && handle == ShotSound1) ++n;
        }
        return n;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    std::FILE* file_;
};

inline std::string difficultyName(const testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Easy", "Normal", "Hard", "Lunatic"};
    return names[info.param];
}

// A whole phase through Battle::update, as the battle scene calls it, with
// no damage and the player parked out of the way at the bottom corner.
struct WholePhase {
    int firstTimeLeft = -1;
    int firstHp = -1;
    int firstState = -1;
    int firstEndMove = -1;
    int firstMoveMode = -1;
    int frames = 0;  // calls of the pattern until the phase ended
    float bossXAtEnd = 0;
    float bossYAtEnd = 0;
    int bossMoves = 0;  // frames on which the boss moved while the phase ran
};

inline WholePhase runWholePhase(int phaseIndex, int d) {
    static PlayerShot shots[500] = {};
    PhaseRun run(phaseIndex, d);
    WholePhase out;
    Battle& b = run.b;
    while (b.phase == phaseIndex && out.frames < 100000) {
        const float x = b.bossX;
        const float y = b.bossY;
        b.update(shots, 0, 0, 0, 0.0f, 700.0f);
        if (out.frames == 0) {
            out.firstTimeLeft = b.timeLeft;
            out.firstHp = b.bossMaxHp;
            out.firstState = b.state;
            out.firstEndMove = b.endMove;
            out.firstMoveMode = b.moveMode;
        }
        ++out.frames;
        if (b.phase == phaseIndex && (b.bossX != x || b.bossY != y)) ++out.bossMoves;
        out.bossXAtEnd = b.bossX;
        out.bossYAtEnd = b.bossY;
    }
    return out;
}

}  // namespace phasetest

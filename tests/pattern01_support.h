// Drives one of the early phases (1 to 3) in-process, frame by frame, the way
// the battle loop does: the phase's pattern with timer t, then the phase step.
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

namespace early {

constexpr float Pi = 3.14159265358979f;

inline float cosF(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
inline float sinF(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
inline float aim(float x, float y, float px, float py) {
    return static_cast<float>(std::atan2(static_cast<double>(py - y), static_cast<double>(px - x)));
}

struct Point {
    float x, y;
};

// Where a bullet stands after one move from (x, y).
inline Point movedOnce(float x, float y, const EnemyBullet& e) {
    return {x + (cosF(e.angle) * e.speed + e.driftX), y + (sinF(e.angle) * e.speed + e.driftY)};
}

// The draws a random boss move makes from where the boss stands, in order;
// the third only near a side when the target lies further out.
inline void drawBossMove(float bossX) {
    const int r1 = RandomUpTo(2000);
    RandomUpTo(1000);
    const float tx = bossX + static_cast<float>(r1) / 10.0f - 100.0f;
    if ((bossX < 168.0f && tx < bossX) || (bossX > 504.0f && tx > bossX)) RandomUpTo(2);
}

struct PhaseRun {
    Battle b;
    int phase;
    float px = 336;
    float py = 600;

    PhaseRun(int phase, int d) : phase(phase) { restart(d); }

    // A new battle on difficulty d, moved on to this phase, run up to the
    // frame of the phase's first call; the boss has entered at (336, 150).
    void restart(int d) {
        b.reset(d);
        b.phase = phase;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    // One frame with timer t = b.phaseTimer; `damage` lands after the call.
    void frame(int damage = 0) {
        (b.*b.pattern[phase])(px, py);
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
    // Fills every slot with a harmless bullet that stays put, then frees `free`.
    void fillStoreExcept(const std::vector<int>& free) {
        for (int i = 0; i < Battle::BulletCapacity; ++i) {
            EnemyBullet& e = b.bullets[i];
            e.state = static_cast<int>(BulletState::FaintLasting);
            e.x = 336;
            e.y = 400;
            e.speed = 0;
            e.angle = 0;
            e.driftX = 0;
            e.driftY = 0;
            e.keepAge = 1 << 30;
            e.age = 5000;
            e.tag = -1;
        }
        for (int i : free) b.bullets[i].state = 0;
    }
};

// Captures the trace in memory and counts the StartSound calls of one handle
// since the last look.
class SoundCounter {
public:
    explicit SoundCounter(int handle) : handle_(handle), file_(open_memstream(&buffer_, &size_)) {
        platform::setTraceSink(file_);
    }
    ~SoundCounter() {
        platform::setTraceSink(nullptr);
        std::fclose(file_);
        std::free(buffer_);
    }
    SoundCounter(const SoundCounter&) = delete;
    SoundCounter& operator=(const SoundCounter&) = delete;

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
            if (words >> frame >> op >> handle && op == "StartSound" && handle == handle_) ++n;
        }
        return n;
    }
    // Every StartSound of any handle since the last look.
    int anySinceLastLook() {
        std::fflush(file_);
        std::string text(buffer_ + read_, size_ - read_);
        read_ = size_;
        int n = 0;
        for (std::size_t at = text.find(" StartSound "); at != std::string::npos; at = text.find(" StartSound ", at + 1))
            ++n;
        return n;
    }

private:
    int handle_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    std::FILE* file_;
};

inline std::string difficultyName(int d) {
    static const char* const names[] = {"Easy", "Normal", "Hard", "Lunatic"};
    return names[d];
}

}  // namespace early

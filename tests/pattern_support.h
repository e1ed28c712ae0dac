// Drives one phase's pattern in-process, frame by frame, the way the battle
// loop does (the pattern with timer t, then the phase step), reads the sounds
// it starts from the platform trace, and runs whole phases through
// Battle::update. Shared by the tests of phases 0 to 15.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace pattern_support {

constexpr float Pi = 3.14159265358979f;

inline float toFloat(double v) { return static_cast<float>(v); }
inline float cosF(float a) { return toFloat(std::cos(static_cast<double>(a))); }
inline float sinF(float a) { return toFloat(std::sin(static_cast<double>(a))); }
inline float fatan2(float y, float x) { return toFloat(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float aim(float x, float y, float px, float py) { return fatan2(py - y, px - x); }

struct Point {
    float x, y;
};

// Where a bullet placed at (x, y) stands after the one move made at the end
// of the call that placed it.
inline Point movedOnce(float x, float y, float angle, float speed) {
    return {x + cosF(angle) * speed + 0.0f, y + sinF(angle) * speed + 0.0f};
}
inline Point movedOnce(Point p, float angle, float speed) { return movedOnce(p.x, p.y, angle, speed); }
// The same for a bullet that may drift.
inline Point movedOnce(float x, float y, const EnemyBullet& e) {
    return {x + (cosF(e.angle) * e.speed + e.driftX), y + (sinF(e.angle) * e.speed + e.driftY)};
}

inline void expectMovedOnceFrom(const EnemyBullet& e, float x, float y) {
    EXPECT_EQ(e.x, x + cosF(e.angle) * e.speed + 0.0f);
    EXPECT_EQ(e.y, y + sinF(e.angle) * e.speed + 0.0f);
}

inline void expectSpawnDefaults(const EnemyBullet& e) {
    EXPECT_EQ(e.driftX, 0.0f);
    EXPECT_EQ(e.driftY, 0.0f);
    EXPECT_EQ(e.grazeLeft, 1);
}

// What a bullet was made with, and the check that it shows it along with
// the fields every fresh bullet gets: one graze and no drift.
struct Made {
    int state;
    int kind;
    int colour;
    int tag;
    int keepAge;
    float speed;
    float angle;
};
inline void expectMade(const EnemyBullet& e, const Made& m) {
    EXPECT_EQ(e.state, m.state);
    EXPECT_EQ(e.kind, m.kind);
    EXPECT_EQ(e.colour, m.colour);
    EXPECT_EQ(e.tag, m.tag);
    EXPECT_EQ(e.keepAge, m.keepAge);
    EXPECT_EQ(e.grazeLeft, 1);
    EXPECT_EQ(e.driftX, 0.0f);
    EXPECT_EQ(e.driftY, 0.0f);
    EXPECT_EQ(e.speed, m.speed);
    EXPECT_EQ(e.angle, m.angle);
}

// The draws a random boss move makes from where the boss stands, in order;
// the third only near a side when the target lies further out.
inline void drawBossMove(float bossX) {
    const int r1 = RandomUpTo(2000);
    RandomUpTo(1000);
    const float tx = bossX + static_cast<float>(r1) / 10.0f - 100.0f;
    if ((bossX < 168.0f && tx < bossX) || (bossX > 504.0f && tx > bossX)) RandomUpTo(2);
}

inline std::string difficultyName(int d) {
    static const char* const names[] = {"Easy", "Normal", "Hard", "Lunatic"};
    return names[d];
}
// Names a test instance by its difficulty parameter.
inline std::string nameByDifficulty(const testing::TestParamInfo<int>& info) { return difficultyName(info.param); }

// Handles no loaded sound has, so that the trace names each sound plainly.
constexpr int LaserSound = 9001;
constexpr int ShotSound1 = 9002;
constexpr int ShotSound2 = 9003;

inline void nameSounds(Battle& b) {
    b.shotSound1 = ShotSound1;
    b.shotSound2 = ShotSound2;
}

// A fresh battle on difficulty d gone straight to `phase`, run through the
// boss's entry up to the frame of the phase's first call; then one frame at a
// time, the pattern with timer t = b.phaseTimer and the phase step.
struct PhaseRun {
    Battle b;
    int phase;
    float px = 336;
    float py = 600;

    PhaseRun(int phaseIndex, int d) : phase(phaseIndex) { restart(d); }
    virtual ~PhaseRun() = default;

    void restart(int d) {
        b.reset(d);
        b.phase = phase;
        if (nameVolley_) b.shotSound1 = ShotSound1;
        while (b.phaseTimer < 0) b.stepPhase(0, 0);
    }

    // One frame with timer t = b.phaseTimer; `damage` lands after the call.
    void frame(int damage = 0) {
        beforeCall();
        (b.*b.pattern[nameVolley_ ? b.phase : phase])(px, py);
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

    // Fills every bullet slot with a parked, harmless bullet that stays put
    // and that no script touches (its tag and age keep it out of every
    // script), then frees the given slots.
    void fillStoreExcept(std::initializer_list<int> freeSlots, int tag = 12345, int age = 5) {
        fillStoreExcept(std::vector<int>(freeSlots), tag, age);
    }
    void fillStoreExcept(const std::vector<int>& freeSlots, int tag = 12345, int age = 5) {
        for (int i = 0; i < Battle::BulletCapacity; ++i) b.bullets[i] = parked(tag, age, 400);
        for (int i : freeSlots) b.bullets[i].state = 0;
    }
    // Parks such a bullet in every free slot only.
    void fillStore() {
        for (int i = 0; i < Battle::BulletCapacity; ++i)
            if (b.bullets[i].state <= 0) b.bullets[i] = parked(-999, 1 << 20, 360);
    }

protected:
    // For the variants below: the player at (336, playerY); a named volley
    // sound, in which case each frame calls the pattern of the battle's phase.
    PhaseRun(int phaseIndex, int d, float playerY, bool nameVolley)
        : phase(phaseIndex), py(playerY), nameVolley_(nameVolley) {
        restart(d);
    }
    virtual void beforeCall() {}

private:
    bool nameVolley_ = false;

    static EnemyBullet parked(int tag, int age, float y) {
        EnemyBullet e{};
        e.state = static_cast<int>(BulletState::FaintLasting);
        e.x = 336;
        e.y = y;
        e.keepAge = 1 << 30;
        e.age = age;
        e.tag = tag;
        return e;
    }
};

// Phases 7 to 9: the player stands lower and the volley sound has a name.
struct VolleyRun : PhaseRun {
    VolleyRun(int phaseIndex, int d) : PhaseRun(phaseIndex, d, 640, true) {}
};

// The opening spell card's sweep is kept across battles for the whole
// process. A test that wants to see it start from rest can only do so if
// nothing before it in this process has reached the sweeping fans.
inline bool& sweepReached() {
    static bool reached = false;
    return reached;
}

// Phase 0, the opening spell card, with the player lower; it notes when the
// sweeping fans are reached.
struct Phase0Run : PhaseRun {
    explicit Phase0Run(int d) : PhaseRun(0, d, 640, false) {}

protected:
    void beforeCall() override {
        if (b.phaseTimer >= 450 && b.phase == 0) sweepReached() = true;
    }
};

// The card's four emitters after the rise, in their order, for a difficulty.
inline std::vector<Point> emittersAfterRise(int d) {
    float o = d == 0 ? -10.0f : 0.0f;
    return {{206 + o, 100}, {116 + o, 250}, {466 - o, 100}, {556 - o, 250}};
}
// Their sweep signs.
constexpr float sweepSign[4] = {+1, -1, -1, +1};

// Captures the platform trace in memory while it lives; each take hands out
// the text written since the last one.
class TraceTap {
public:
    TraceTap() : file_(open_memstream(&buffer_, &size_)) { platform::setTraceSink(file_); }
    ~TraceTap() {
        platform::setTraceSink(nullptr);
        std::fclose(file_);
        std::free(buffer_);
    }
    TraceTap(const TraceTap&) = delete;
    TraceTap& operator=(const TraceTap&) = delete;

protected:
    std::string takeNew() {
        std::fflush(file_);
        std::string text(buffer_ + read_, size_ - read_);
        read_ = size_;
        return text;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    std::FILE* file_;
};

// The handles of the StartSound lines of a piece of trace, in order.
inline std::vector<int> startedHandles(const std::string& text) {
    std::istringstream lines(text);
    std::vector<int> handles;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string frame, op;
        int handle = 0;
        if ((words >> frame >> op >> handle) && op == "StartSound") handles.push_back(handle);
    }
    return handles;
}

// Captures the trace in memory and reads the sounds started since the last
// look (each read moves the look on).
class SoundLog : TraceTap {
public:
    // The named sounds, in order, as "laser", "shot1" and "shot2" separated
    // by spaces; others are left out.
    std::string names() {
        std::string out;
        for (int handle : started()) {
            const char* name = handle == LaserSound   ? "laser"
                               : handle == ShotSound1 ? "shot1"
                               : handle == ShotSound2 ? "shot2"
                                                      : nullptr;
            if (!name) continue;
            if (!out.empty()) out += ' ';
            out += name;
        }
        return out;
    }
    // How many times this handle was started.
    int count(int handle) {
        int n = 0;
        for (int h : started()) n += h == handle;
        return n;
    }
    // Every StartSound, of any handle.
    int countAny() { return static_cast<int>(started().size()); }

private:
    std::vector<int> started() { return startedHandles(takeNew()); }
};

inline int liveBulletsOf(const Battle& b) {
    int n = 0;
    for (int i = 0; i < Battle::BulletCapacity; ++i) n += b.bullets[i].state > 0;
    return n;
}

// What runInBattle saw while the phase ran.
struct InBattle {
    int calls = 0;        // calls of the pattern (frames with timer 0 or more)
    int mostBullets = 0;  // most live bullets after any call
};

// From a fresh battle on difficulty d gone straight to `phase`, runs
// Battle::update until the phase ends, with no shots and the player idle at
// `player`; `damage` lands on the call with timer killAt (-1: never).
// onCall(t, calls) runs after each call of the pattern with the timer it saw
// and the count of calls so far. Gives
// up with a failure once there are more than callLimit calls.
template <class OnCall>
InBattle runInBattle(Battle& b, int phase, int d, int killAt, int damage, Point player, int callLimit,
                     OnCall onCall) {
    PlayerShot shots[Player::ShotCapacity] = {};
    b.reset(d);
    b.phase = phase;
    InBattle out;
    while (b.phase == phase) {
        const bool calling = b.phaseTimer >= 0;
        const int t = b.phaseTimer;
        b.update(shots, calling && t == killAt ? damage : 0, 0, 0, player.x, player.y);
        if (!calling) continue;
        ++out.calls;
        onCall(t, out.calls);
        const int live = liveBulletsOf(b);
        if (live > out.mostBullets) out.mostBullets = live;
        if (out.calls > callLimit) {
            ADD_FAILURE() << "more than " << callLimit << " calls";
            break;
        }
    }
    return out;
}

// Runs phase n on difficulty d through Battle::update, as the battle scene
// calls it, from its first call with no damage and an idle player at
// (playerX, playerY), and reports what the engine saw.
struct WholePhase {
    int calls = 0;            // frames on which the phase's timer was 0 or more
    int firstTimeLeft = -1;   // after the first frame
    int firstHp = -1;
    int firstState = -1;
    int firstEndMove = -1;
    int firstMoveMode = -1;
    int lastTimer = 0;        // the timer of the last call
    int nextPhase = 0;
    int liveAfter = 0;        // bullets left once the phase has ended
    float bossXAtEnd = 0;
    float bossYAtEnd = 0;
    int bossMoves = 0;        // frames on which the boss moved while the phase ran
};

inline WholePhase runWholePhase(int n, int d, float playerX, float playerY) {
    static PlayerShot shots[Player::ShotCapacity] = {};
    PhaseRun run(n, d);
    Battle& b = run.b;
    WholePhase out;
    while (b.phase == n && out.calls < 100000) {
        const int t = b.phaseTimer;
        const float x = b.bossX;
        const float y = b.bossY;
        b.update(shots, 0, 0, 0, playerX, playerY);
        if (out.calls == 0) {
            out.firstTimeLeft = b.timeLeft;
            out.firstHp = b.bossMaxHp;
            out.firstState = b.state;
            out.firstEndMove = b.endMove;
            out.firstMoveMode = b.moveMode;
        }
        out.lastTimer = t;
        ++out.calls;
        if (b.phase == n && (b.bossX != x || b.bossY != y)) ++out.bossMoves;
        out.bossXAtEnd = b.bossX;
        out.bossYAtEnd = b.bossY;
    }
    out.nextPhase = b.phase;
    out.liveAfter = run.liveBullets();
    return out;
}

}  // namespace pattern_support

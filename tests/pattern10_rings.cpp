// When phase 10's ring pairs come: chosen anew every call from the boss's hit
// points and the seconds left; and the whole card through Battle::update.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern10_support.h"

using namespace phase10;

namespace {

constexpr int Odama = static_cast<int>(BulletKind::Odama);

// Whether the last call fired a ring pair.
bool firedRings(const Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        const EnemyBullet& e = b.bullets[i];
        if (e.state > 0 && e.kind == Odama && e.age == 1) return true;
    }
    return false;
}

}  // namespace

// The interval at the thresholds: 2M/3 = 36666 and M/4 = 13750 of 55000 hit
// points, and 40 and 20 seconds.
TEST(Phase10RingInterval, FollowsHitPointsAndSecondsOnEveryCall) {
    struct Row {
        int d;
        int hp;
        int seconds;
        int interval;
    };
    const Row rows[] = {
        {1, 55000, 50, 180}, {1, 36667, 41, 180}, {1, 36666, 50, 90}, {1, 55000, 40, 90},
        {1, 13751, 21, 90},  {1, 13750, 50, 60},  {1, 55000, 20, 60},
        {0, 55000, 50, 300}, {0, 36666, 50, 150}, {0, 55000, 20, 100}, {2, 55000, 41, 150},
        {2, 20000, 30, 75},  {2, 13750, 30, 50},  {3, 55000, 50, 120}, {3, 36000, 50, 60},
        {3, 55000, 15, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.d) + " " + std::to_string(row.hp) + " " + std::to_string(row.seconds));
        platform::seedRandom(1012);
        PhaseRun run(10, row.d);
        run.frame();
        SoundCapture sounds;
        // Up to the second pair, or 300 frames.
        const int last = std::min(300, 2 * row.interval);
        std::vector<int> fired;
        for (int t = 1; t <= last; ++t) {
            run.b.bossHp = row.hp;
            run.b.timeLeft = row.seconds;
            run.frame();
            const bool rings = firedRings(run.b);
            if (rings) fired.push_back(t);
            // One sound per pair, none otherwise.
            ASSERT_EQ(sounds.sinceLastLook().shot1, rings ? 1 : 0) << "t = " << t;
        }
        std::vector<int> expected;
        for (int t = row.interval; t <= last; t += row.interval) expected.push_back(t);
        EXPECT_EQ(fired, expected);
    }
}

// Lunatic with the boss untouched, played through Battle::update: the card
// starts with its row, the seconds alone step the ring interval down, and it
// ends after fifty seconds with every bullet gone and the boss left in place.
TEST(Phase10WholeCard, LunaticUntouchedRunsFiftySecondsAsTheClockShortensTheRings) {
    platform::seedRandom(1013);
    Battle b;
    b.reset(3);
    b.phase = 10;
    PlayerShot shots[Player::ShotCapacity] = {};
    const float px = 336;
    const float py = 640;
    while (b.phaseTimer < 0) b.update(shots, 0, 0, 0, px, py);

    std::vector<int> fired;
    int calls = 0;
    int peak = 0;
    float endX = 0, endY = 0;
    while (b.phase == 10) {
        const int t = b.phaseTimer;
        ASSERT_EQ(t, calls);
        endX = b.bossX;
        endY = b.bossY;
        b.update(shots, 0, 0, 0, px, py);
        ++calls;
        if (t == 0) {
            EXPECT_EQ(b.state, static_cast<int>(BattleState::Active));
            EXPECT_EQ(b.bossMaxHp, 55000);
            EXPECT_EQ(b.timeLeft, 50);
            EXPECT_EQ(b.endMove, static_cast<int>(EndMove::None));
            EXPECT_EQ(b.moveMode, 1);
        }
        if (b.phase == 10) {
            EXPECT_EQ(b.bossHp, 55000);
            if (firedRings(b)) fired.push_back(t);
            int live = 0;
            for (int i = 0; i < Battle::BulletCapacity; ++i) live += b.bullets[i].state > 0;
            peak = std::max(peak, live);
        }
        ASSERT_LT(calls, 4000);
    }
    // Fifty seconds: the call with timer 2998 runs the clock out.
    EXPECT_EQ(calls, 2999);
    std::vector<int> expected = {0, 120, 240, 360, 480};
    for (int t = 600; t < 1800; t += 60) expected.push_back(t);
    for (int t = 1800; t <= 2998; t += 40) expected.push_back(t);
    EXPECT_EQ(fired, expected);

    EXPECT_EQ(b.phase, 11);
    EXPECT_EQ(b.phaseTimer, -180);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
    for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_EQ(b.bullets[i].state, 0);
    // No end move: the boss only finishes the step of its last random move.
    EXPECT_NEAR(b.bossX, endX, 10);
    EXPECT_NEAR(b.bossY, endY, 10);
    EXPECT_EQ(b.moveFrames, 0);
    EXPECT_LT(peak, Battle::BulletCapacity);
    RecordProperty("peakBullets", peak);
}

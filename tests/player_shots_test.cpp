// Volleys of the three shot types, their flight and removal, and their hits
// on the boss.
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/player_support.h"

using namespace player_test;
using B = PadButton;

namespace {

// A float π, so expected angles match the stored float values exactly.
constexpr float Pi = std::numbers::pi_v<float>;

// Copies the active shots in slot order, so result indices follow the slots the volley filled.
std::vector<PlayerShot> flying(const Player& p) {
    std::vector<PlayerShot> out;
    for (int i = 0; i < Player::ShotCapacity; ++i) {
        if (p.shots[i].active > 0) out.push_back(p.shots[i]);
    }
    return out;
}

}  // namespace

class PlayerVolleyTest : public PlayerTest {
protected:
    // Holds Decide until the first volley has been fired; returns its shots.
    std::vector<PlayerShot> fireOnce(int shotType, std::vector<PadButton> extra = {}, int battleState = Idle,
                                     float bossX = 336, float bossY = 150) {
        // Three held steps are used because the cadence test shows a held Decide firing on its
        // third frame.
        p.shotType = shotType;
        p.x = 300;
        p.y = 500;
        extra.push_back(B::Decide);
        step(extra, 0, battleState, 0, bossX, bossY);
        step(extra, 0, battleState, 0, bossX, bossY);
        step(extra, 0, battleState, 0, bossX, bossY);
        return flying(p);
    }
};

// Main shots are four from ship offsets, 14 damage, speed 20, straight up, followed by three
// option shots at 48 damage, seven in all. Under Slow the offsets shrink, x by 3 and y by 2, so
// (−30,−10) becomes (−10,−5).
TEST_F(PlayerVolleyTest, MainShotsLeaveFromTheirOffsets) {
    const float normal[4][2] = {{-10, -30}, {10, -30}, {-30, -10}, {30, -10}};
    const float slow[4][2] = {{-10.0f / 3, -15}, {10.0f / 3, -15}, {-10, -5}, {10, -5}};
    for (bool isSlow : {false, true}) {
        SCOPED_TRACE(isSlow ? "slow" : "normal");
        p.clearShots();
        releaseAll();
        std::vector<PadButton> extra;
        if (isSlow) extra.push_back(B::Slow);
        auto shots = fireOnce(static_cast<int>(ShotType::Forward), extra);
        ASSERT_EQ(shots.size(), 7u);
        for (int i = 0; i < 4; ++i) {
            const auto& off = isSlow ? slow[i] : normal[i];
            EXPECT_FLOAT_EQ(shots[i].x, 300 + off[0]) << i;
            EXPECT_FLOAT_EQ(shots[i].y, 500 + off[1]) << i;
            EXPECT_EQ(shots[i].kind, 0);
            EXPECT_EQ(shots[i].damage, 14);
            EXPECT_EQ(shots[i].speed, 20);
            EXPECT_EQ(shots[i].angle, -Pi / 2);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shots[4 + i].x, p.options[i].x);
            EXPECT_EQ(shots[4 + i].y, p.options[i].y);
            EXPECT_EQ(shots[4 + i].damage, 48);
            EXPECT_EQ(shots[4 + i].kind, 1);
            EXPECT_EQ(shots[4 + i].angle, -Pi / 2);
        }
    }
}

// Homing option shots aim with atan2 from each option to the boss, but only when the battle state
// is Active. They keep that angle after launch.
TEST_F(PlayerVolleyTest, HomingShotsAimOnceAtAnActiveBoss) {
    const float bossX = 500, bossY = 100;
    auto shots = fireOnce(static_cast<int>(ShotType::Homing), {}, Active, bossX, bossY);
    ASSERT_EQ(shots.size(), 7u);
    for (int i = 0; i < 3; ++i) {
        const PlayerShot& s = shots[4 + i];
        const float expected = static_cast<float>(
            std::atan2(static_cast<double>(bossY - p.options[i].y), static_cast<double>(bossX - p.options[i].x)));
        EXPECT_EQ(s.angle, expected) << i;
        EXPECT_EQ(s.damage, 24);
    }

    // Later frames keep the launch angle whatever the boss does.
    const float launched = shots[4].angle;
    step({}, 0, Idle, 0, 100, 100);
    EXPECT_EQ(p.shots[4].angle, launched);

    // A boss that is not Active draws no aim: straight up.
    for (int state : {0, 2, 3}) {
        p.clearShots();
        releaseAll();
        auto idle = fireOnce(static_cast<int>(ShotType::Homing), {}, state, bossX, bossY);
        for (int i = 4; i < 7; ++i) EXPECT_EQ(idle[i].angle, -Pi / 2) << state;
    }
}

// A boss straight below the middle option gives angle π/2. A shot at 727 moving 20 down still
// survives a step, so y can reach 747 while the shot is active, and the shot is gone before
// passing it.
TEST_F(PlayerVolleyTest, HomingShotAtABossBelowLeavesAt747) {
    p.shotType = static_cast<int>(ShotType::Homing);
    auto shots = fireOnce(static_cast<int>(ShotType::Homing), {}, Active, 300, 1000);
    EXPECT_NEAR(shots[5].angle, Pi / 2, 1e-6);
    int alive = 0;
    for (int n = 0; n < 20; ++n) {
        step({}, 0, Idle);
        if (p.shots[5].active) {
            EXPECT_LE(p.shots[5].y, 747);
            ++alive;
        }
    }
    EXPECT_EQ(p.shots[5].active, 0);
    EXPECT_GT(alive, 0);
}

// Each option fires at five angles: −90°, −105°, −75°, −112.5° and −67.5°. Shots come grouped by
// angle, all three options at one angle before the next, so shot 4+j uses option j%3 and angle row
// j/3. That gives 4 + 15 = 19 shots, each dealing 16 damage.
TEST_F(PlayerVolleyTest, WideShotFansFiveFromEachOption) {
    auto shots = fireOnce(static_cast<int>(ShotType::Wide));
    ASSERT_EQ(shots.size(), 19u);
    const float byRow[5] = {-Pi / 2, -7 * Pi / 12, -5 * Pi / 12, -5 * Pi / 8, -3 * Pi / 8};
    const double degrees[5] = {-90, -105, -75, -112.5, -67.5};
    for (int j = 0; j < 15; ++j) {
        const PlayerShot& s = shots[4 + j];
        EXPECT_EQ(s.x, p.options[j % 3].x) << j;
        EXPECT_EQ(s.y, p.options[j % 3].y) << j;
        EXPECT_EQ(s.angle, byRow[j / 3]) << j;
        EXPECT_NEAR(s.angle * 180 / std::numbers::pi, degrees[j / 3], 1e-4) << j;
        EXPECT_EQ(s.damage, 16);
        EXPECT_EQ(s.kind, 1);
    }
}

// Held from frame 1, the volleys fall on frames 3 and 6. The release on frame 8 restarts the
// count, so the second hold, from frame 9, fires on 11 and 14.
TEST_F(PlayerVolleyTest, CadenceRestartsAfterAOneFrameRelease) {
    std::vector<int> volleyFrames;
    // Held 7 frames, released 1, held 7 more.
    for (int f = 1; f <= 15; ++f) {
        const int before = activeShots();
        if (f == 8) {
            step();
        } else {
            step({B::Decide});
        }
        if (activeShots() > before) volleyFrames.push_back(f);
    }
    EXPECT_EQ(volleyFrames, (std::vector<int>{3, 6, 11, 14}));
}

TEST_F(PlayerVolleyTest, NoVolleyDuringTheOpeningDialogue) {
    // With the fourth step argument at 1, holding Decide neither fires nor advances shotFrames.
    for (int f = 0; f < 9; ++f) step({B::Decide}, 0, Idle, 1);
    EXPECT_EQ(activeShots(), 0);
    EXPECT_EQ(p.shotFrames, 0);
}

// Only slots 7 and 400 are free, and findFreeShot returns the lowest free one. The first shot of
// the volley (offset −10) takes slot 7 and the second (offset +10, so x = 310) takes slot 400. The
// rest have nowhere to go.
TEST_F(PlayerVolleyTest, FullStoreDropsOnlyTheShotsWithoutASlot) {
    for (int i = 0; i < Player::ShotCapacity; ++i) {
        p.shots[i] = PlayerShot{1, 0, 0, 300, 300, 0, 0};
    }
    p.shots[7].active = 0;
    p.shots[400].active = 0;
    EXPECT_EQ(p.findFreeShot(), 7);
    fireOnce(static_cast<int>(ShotType::Forward));
    EXPECT_EQ(activeShots(), Player::ShotCapacity);
    EXPECT_EQ(p.findFreeShot(), -1);
    // The first two shots of the volley took the two free slots.
    EXPECT_EQ(p.shots[7].damage, 14);
    EXPECT_EQ(p.shots[400].damage, 14);
    EXPECT_FLOAT_EQ(p.shots[400].x, 310);
}

// Each pair differs by 0.1 at one bound. The shot on the kept value survives a step of speed 20 in
// that direction, while the one 0.1 further out is removed.
TEST_F(PlayerTest, ShotsLeaveJustPastTheirBounds) {
    struct Case {
        const char* name;
        float x, y, angle;
        bool survives;
    } cases[] = {
        {"left edge kept", -27.5f, 300, Pi, true},
        {"left edge passed", -27.6f, 300, Pi, false},
        {"right edge kept", 699.5f, 300, 0, true},
        {"right edge passed", 699.6f, 300, 0, false},
        {"top edge kept", 300, -55, -Pi / 2, true},
        {"top edge passed", 300, -55.1f, -Pi / 2, false},
        {"bottom edge kept", 300, 727, Pi / 2, true},
        {"bottom edge passed", 300, 727.1f, Pi / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.clearShots();
        // The fields in order are active, damage, kind, x, y, angle and speed, as the other tests
        // read them.
        p.shots[0] = PlayerShot{1, 14, 0, c.x, c.y, c.angle, 20};
        step();
        EXPECT_EQ(p.shots[0].active > 0, c.survives);
    }
}

TEST_F(PlayerTest, ShotsHitOnlyAnActiveBossWithin50Pixels) {
    auto place = [&] {
        p.clearShots();
        // A hit needs a distance under 50, so 49.9 hits and exactly 50 misses. Shot 2, 34 across
        // and 10 up, is √1256 ≈ 35.4 away. step returns the damage dealt, 14 + 48 = 62, and
        // removes the shots that hit.
        p.shots[0] = PlayerShot{1, 14, 0, 336, 199.9f, 0, 0};  // 49.9 below the boss
        p.shots[1] = PlayerShot{1, 24, 1, 336, 200, 0, 0};     // exactly 50: a miss
        p.shots[2] = PlayerShot{1, 48, 1, 370, 160, 0, 0};
    };
    place();
    EXPECT_EQ(step({}, 0, Active, 0, 336, 150), 14 + 48);
    EXPECT_EQ(p.shots[0].active, 0);
    EXPECT_EQ(p.shots[1].active, 1);
    EXPECT_EQ(p.shots[2].active, 0);

    // Any state other than Active takes no damage and keeps all three shots.
    for (int state : {0, 2, 3, 10, 20}) {
        place();
        EXPECT_EQ(step({}, 0, state, 0, 336, 150), 0) << state;
        EXPECT_EQ(activeShots(), 3) << state;
    }

    // Shots and the beam add up.
    place();
    // The beam adds 100 to the shots' 62.
    p.bombActive = 1;
    p.bombTimer = -200;
    EXPECT_EQ(step({}, 0, Active, 0, 336, 150), 14 + 48 + 100);
}

TEST_F(PlayerVolleyTest, NewShotsAreTestedInTheirFirstFrame) {
    // The boss sits on the ship: the main shots hit at their launch points,
    // the option shots (50 and more away) fly on.
    p.x = 300;
    p.y = 500;
    step({B::Decide}, 0, Active, 0, 300, 500);
    step({B::Decide}, 0, Active, 0, 300, 500);
    // Main shots leave at most √(30²+10²) ≈ 31.6 from the ship, so all four hit at once for 4 × 14
    // = 56. The options hang at radius 50 and 10 lower, which puts them beyond 50, so their three
    // shots remain.
    EXPECT_EQ(step({B::Decide}, 0, Active, 0, 300, 500), 4 * 14);
    EXPECT_EQ(activeShots(), 3);
}

// Movement, slow mode, the bomb's drag, the field bounds and the options.
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/player_support.h"

using namespace player_test;
using B = PadButton;

namespace {

// Holds one step's buttons, whether the bomb beam is on, and the expected change in position.
struct MoveCase {
    const char* name;
    std::vector<PadButton> buttons;
    bool beamOn;
    float dx, dy;
};

// This is each axis of a diagonal step at speed 6: 6/√2 ≈ 4.243, so the diagonal still covers 6.
const float D = static_cast<float>(6.0 / std::sqrt(2.0));

// Slow divides the step by 3 (6 to 2) and the beam multiplies it by 0.25 (6 to 1.5); both together
// give 6/3 × 0.25 = 0.5. Opposite buttons cancel on their own axis only.
const MoveCase moveCases[] = {
    {"still", {}, false, 0, 0},
    {"left", {B::Left}, false, -6, 0},
    {"right", {B::Right}, false, 6, 0},
    {"up", {B::Up}, false, 0, -6},
    {"down", {B::Down}, false, 0, 6},
    {"left and right cancel", {B::Left, B::Right}, false, 0, 0},
    {"up and down cancel", {B::Up, B::Down}, false, 0, 0},
    {"all four cancel", {B::Left, B::Right, B::Up, B::Down}, false, 0, 0},
    {"left up diagonal", {B::Left, B::Up}, false, -D, -D},
    {"right down diagonal", {B::Right, B::Down}, false, D, D},
    {"opposite pair leaves a straight step", {B::Left, B::Right, B::Up}, false, 0, -6},
    {"slow right", {B::Right, B::Slow}, false, 2, 0},
    {"slow diagonal", {B::Left, B::Down, B::Slow}, false, -D / 3, D / 3},
    {"beam right", {B::Right}, true, 1.5f, 0},
    {"beam slow up", {B::Up, B::Slow}, true, 0, -0.5f},
    {"beam diagonal", {B::Right, B::Up}, true, D * 0.25f, -D * 0.25f},
};

}  // namespace

TEST_F(PlayerTest, MovesByTheButtonsHeld) {
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(c.name);
        p.x = 300;
        p.y = 400;
        if (c.beamOn) {
            // bombTimer -200 together with bombActive 1 keeps the beam on through the step.
            p.bombActive = 1;
            p.bombTimer = -200;
        } else {
            p.bombActive = 0;
            p.bombTimer = 0;
        }
        // Releasing first stops the last case's buttons from carrying over.
        releaseAll();
        step(c.buttons);
        EXPECT_FLOAT_EQ(p.x, 300 + c.dx);
        EXPECT_FLOAT_EQ(p.y, 400 + c.dy);
        // The options follow the ship in the same frame, not one step behind.
        for (int i = 0; i < 3; ++i) {
            // Option i sits at (i+1)·45° on a circle of its radius around the ship, 10 pixels
            // lower.
            const double a = (i + 1) * std::numbers::pi / 4;
            const double r = p.options[i].radius;
            EXPECT_NEAR(p.options[i].x, p.x + r * std::cos(a), 1e-3) << i;
            EXPECT_NEAR(p.options[i].y, p.y + r * std::sin(a) + 10, 1e-3) << i;
        }
    }
}

TEST_F(PlayerTest, StopsExactlyOnEachBound) {
    struct Edge {
        const char* name;
        PadButton button;
        float startX, startY, endX, endY;
    } edges[] = {
        {"left", B::Left, 48, 400, 46, 400},
        {"right", B::Right, 623, 400, 626, 400},
        {"top", B::Up, 300, 31, 300, 30},
        {"bottom", B::Down, 300, 688, 300, 690},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        p.x = e.startX;
        p.y = e.startY;
        for (int i = 0; i < 3; ++i) step({e.button});
        EXPECT_EQ(p.x, e.endX);
        EXPECT_EQ(p.y, e.endY);
    }
}

TEST_F(PlayerTest, SlowFramesCountOnlyWhileTheBeamIsOn) {
    // Slow without the beam leaves the count at 0.
    for (int i = 0; i < 5; ++i) step({B::Slow});
    EXPECT_EQ(p.slowFrames, 0);

    p.bombActive = 1;
    p.bombTimer = -200;
    for (int i = 0; i < 5; ++i) step({B::Slow});
    EXPECT_EQ(p.slowFrames, 5);
    // Released during the beam, the count stands until the beam ends.
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(p.slowFrames, 5);
    // Only the end of the beam clears the count.
    p.bombActive = 0;
    step();
    EXPECT_EQ(p.slowFrames, 0);
}

TEST_F(PlayerTest, OptionsHangBelowAndCloseInUnderSlow) {
    p.x = 300;
    p.y = 400;
    step();
    // Because sin 45° = cos 45°, the outer options sit 50·0.707 ≈ 35.4 to each side and below.
    const double r2 = std::sqrt(2.0) / 2;
    const float expected[3][2] = {
        {300 + static_cast<float>(50 * r2), 400 + static_cast<float>(50 * r2) + 10},
        {300, 400 + 50 + 10},
        {300 - static_cast<float>(50 * r2), 400 + static_cast<float>(50 * r2) + 10},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p.options[i].x, expected[i][0], 1e-3) << i;
        EXPECT_NEAR(p.options[i].y, expected[i][1], 1e-3) << i;
    }

    // Slow shrinks the radius by one each frame: 50 − 19 = 31, and then it stops at 30.
    for (int i = 0; i < 19; ++i) step({B::Slow});
    EXPECT_EQ(p.options[0].radius, 31);
    step({B::Slow});
    step({B::Slow});
    for (const PlayerOption& o : p.options) EXPECT_EQ(o.radius, 30);
    // At radius 30 the middle option hangs 30 + 10 = 40 below the ship.
    EXPECT_NEAR(p.options[1].y, p.y + 40, 1e-3);

    // Once Slow is released the radius grows by one each frame: 31 after one step and 50 after 19
    // more, so 25 steps leave it capped at 50.
    step();
    EXPECT_EQ(p.options[2].radius, 31);
    for (int i = 0; i < 25; ++i) step();
    for (const PlayerOption& o : p.options) EXPECT_EQ(o.radius, 50);
}

TEST_F(PlayerTest, ResetKeepsTheOptionsRadiusAndCountersOfTheLastBattle) {
    p.options[0].radius = p.options[1].radius = p.options[2].radius = 30;
    p.shotFrames = 7;
    p.x = 100;
    p.lives = 0;
    p.bombs = 0;
    p.shots[3].active = 1;
    // reset restores position, lives, bombs, 180 invincible frames, type and state, and frees the
    // shots. The option radius and shotFrames stay as they were.
    p.reset(static_cast<int>(ShotType::Wide));
    EXPECT_EQ(p.options[1].radius, 30);
    EXPECT_EQ(p.shotFrames, 7);
    EXPECT_EQ(p.x, 336);
    EXPECT_EQ(p.y, 540);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.bombs, 3);
    EXPECT_EQ(p.invincibleFrames, 180);
    EXPECT_EQ(p.shotType, static_cast<int>(ShotType::Wide));
    EXPECT_EQ(p.state, static_cast<int>(PlayerState::Normal));
    EXPECT_EQ(p.findFreeShot(), 0);
}

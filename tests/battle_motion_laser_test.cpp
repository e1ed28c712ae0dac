// Laser quads, sweeps and the laser part of the player hit test.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_motion_fixture.h"

using battle_motion_test::freshBattle;

namespace {

constexpr float Pi = 3.14159265358979323846f;

// Straight down from (100, 100), 20 wide, 200 long, half solid.
Laser downLaser() {
    Laser l{};
    l.state = 1;
    l.angle = Pi / 2;
    l.rootX = 100.0f;
    l.rootY = 100.0f;
    l.halfWidth = 10.0f;
    l.length = 200.0f;
    l.solidity = 0.5f;
    return l;
}

// Compares the four x, y corner pairs within 0.005, which is wide enough for rounded thirds such
// as 283.333 in the expected quads.
void expectQuad(const float* got, const float (&want)[8], const char* what) {
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(got[i], want[i], 0.005) << what << " coordinate " << i;
}

TEST(BattleMotionLaser, QuadsOfTheDownwardLaser) {
    // The corners run (90, 100), (110, 100), then the tip side at y 300: the full 20 width over
    // the 200 length.
    const float drawn[8] = {90, 100, 110, 100, 110, 300, 90, 300};
    // Solidity 0.5 keeps 5 of the 10 half width on each side of x 100, and the hit quad is cut 10
    // in from the root and about 16.667 short of the tip.
    const float hitEven[8] = {95, 110, 105, 110, 105, 283.333f, 95, 283.333f};
    // The eased mover cuts the near end further in, about 16.667 from the root, and leaves the far
    // cut and the drawn quad as they were.
    const float hitEased[8] = {95, 116.667f, 105, 116.667f, 105, 283.333f, 95, 283.333f};

    Battle& b = freshBattle();
    b.lasers[3] = downLaser();
    b.updateLasers();
    expectQuad(b.lasers[3].drawQuad, drawn, "even draw");
    expectQuad(b.lasers[3].hitQuad, hitEven, "even hit");
    EXPECT_EQ(b.lasers[3].age, 1);

    // Resetting the slot gives the eased mover the same start as the even one, with age back at 0.
    b.lasers[3] = downLaser();
    b.updateLasersEased();
    expectQuad(b.lasers[3].drawQuad, drawn, "eased draw");
    expectQuad(b.lasers[3].hitQuad, hitEased, "eased hit");
    EXPECT_EQ(b.lasers[3].age, 1);
}

TEST(BattleMotionLaser, FullSolidityHitsTheWholeBeamAndZeroWidthCollapses) {
    Battle& b = freshBattle();
    b.lasers[0] = downLaser();
    b.lasers[0].solidity = 1.0f;
    b.lasers[1] = downLaser();
    b.lasers[1].halfWidth = 0.0f;
    b.updateLasers();
    // At solidity 1 the hit quad matches the drawn quad corner for corner.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(b.lasers[0].hitQuad[i], b.lasers[0].drawQuad[i]) << i;
    // A zero half width puts both root corners on the same x, in the drawn quad and the hit quad
    // alike.
    EXPECT_NEAR(b.lasers[1].drawQuad[0], b.lasers[1].drawQuad[2], 1e-4);
    EXPECT_NEAR(b.lasers[1].hitQuad[0], b.lasers[1].hitQuad[2], 1e-4);
}

TEST(BattleMotionLaser, EvenSweepOvershootsByOneStepThenHolds) {
    Battle& b = freshBattle();
    Laser l = downLaser();
    // 360 frames over a total of -Pi make each step -Pi / 360.
    l.sweepFrames = 360.0f;
    l.sweepStart = 0.25f;
    l.sweepTotal = -Pi;
    b.lasers[0] = l;
    b.updateLasers();
    // The quads of the first update still use the pattern's angle.
    EXPECT_NEAR(b.lasers[0].drawQuad[5], 300.0f, 1e-3);
    EXPECT_FLOAT_EQ(b.lasers[0].angle, 0.25f);
    // Each of the 361 further updates takes one step, one more than the 360-frame sweep, so the
    // angle ends at 0.25 - 361 Pi / 360.
    for (int i = 1; i < 362; ++i) b.updateLasers();
    const float last = 0.25f + 361.0f * (-Pi / 360.0f);
    EXPECT_FLOAT_EQ(b.lasers[0].angle, last);
    EXPECT_EQ(b.lasers[0].sweepFrames, 0.0f);
    for (int i = 0; i < 20; ++i) b.updateLasers();
    EXPECT_FLOAT_EQ(b.lasers[0].angle, last);
    // Age counts every update: 1 + 361 + 20 = 382.
    EXPECT_EQ(b.lasers[0].age, 382);
    EXPECT_NEAR(b.lasers[0].angle - 0.25f, -Pi * 361.0f / 360.0f, 1e-5);
}

TEST(BattleMotionLaser, EasedSweepStopsJustShortOfItsTotal) {
    Battle& b = freshBattle();
    Laser l = downLaser();
    l.sweepFrames = 240.0f;
    l.sweepStart = 0.0f;
    l.sweepTotal = 2.0f;
    b.lasers[0] = l;
    // A huge first previousStep lets the first measured step pass.
    float previousStep = 1e9f;
    float previous = 0.0f;
    for (int i = 0; i < 300; ++i) {
        b.updateLasersEased();
        // Steps are compared over updates 1 to 240, the sweep's length; update 0 is left out, as
        // its change starts from the pattern's Pi / 2.
        if (i >= 1 && i <= 240) {
            // Slows down every update toward the end.
            float step = b.lasers[0].angle - previous;
            EXPECT_LE(step, previousStep + 1e-6f) << i;
            previousStep = step;
        }
        previous = b.lasers[0].angle;
    }
    // 57600 is 240 squared: the sweep stops 2 / 57600 short of its total of 2.
    EXPECT_NEAR(b.lasers[0].angle, 2.0 * (1.0 - 1.0 / 57600.0), 2e-6);
    EXPECT_LT(b.lasers[0].angle, 2.0f);
    EXPECT_EQ(b.lasers[0].sweeping, 0);
}

TEST(BattleMotionLaser, SweepingRootTurnsAboutThePivotWithTheBeam) {
    Battle& b = freshBattle();
    Laser l = downLaser();
    // Root 50 from the pivot (a 30-40-50 triangle), beam pointing away from it.
    l.pivotX = 200.0f;
    l.pivotY = 200.0f;
    l.baseX = 230.0f;
    l.baseY = 240.0f;
    l.rootX = l.baseX;
    l.rootY = l.baseY;
    l.angle = static_cast<float>(std::atan2(40.0, 30.0));
    // With sweeping set, the root is carried round the pivot as the angle turns, and the loop
    // checks the 50 distance and the direction after every update.
    l.sweeping = 1;
    l.sweepFrames = 90.0f;
    l.sweepStart = l.angle;
    // Pi / 2 over 90 frames is one degree a step, so the even mover's extra step gives a turn of
    // about 91 degrees.
    l.sweepTotal = Pi / 2;
    b.lasers[9] = l;
    for (int i = 0; i < 120; ++i) {
        b.updateLasers();
        const Laser& m = b.lasers[9];
        float dx = m.rootX - m.pivotX, dy = m.rootY - m.pivotY;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 50.0f, 1e-3) << i;
        // Away from the pivot: the root's direction from the pivot is the beam's.
        EXPECT_NEAR(std::remainder(std::atan2(dy, dx) - m.angle, 2.0 * Pi), 0.0, 1e-4) << i;
    }
    // Just over a quarter turn clockwise on screen: (30, 40) becomes about (-40, 30).
    EXPECT_NEAR(b.lasers[9].rootX, 160.0f, 1.0f);
    EXPECT_NEAR(b.lasers[9].rootY, 230.0f, 1.0f);
    EXPECT_EQ(b.lasers[9].sweeping, 0);
}

TEST(BattleMotionLaser, PatternChangesShowInTheSameUpdate) {
    Battle& b = freshBattle();
    b.lasers[0] = downLaser();
    b.updateLasers();
    b.lasers[0].rootX = 300.0f;
    b.lasers[0].angle = 0.0f;
    // Angle 0 sends the tip to x 300 + 200 = 500, and corner 1 sits one half width, 10, below the
    // root's y of 100.
    b.updateLasers();
    EXPECT_NEAR(b.lasers[0].drawQuad[4], 500.0f, 1e-3);  // corner 3, along +x
    EXPECT_NEAR(b.lasers[0].drawQuad[1], 110.0f, 1e-3);  // corner 1, below the root
}

TEST(BattleMotionLaser, MoversSkipFreeSlotsAndAgeEveryLiveState) {
    Battle& b = freshBattle();
    b.lasers[0] = downLaser();
    // State 0 marks a free slot: neither mover ages it or writes its quads, so they keep Laser{}'s
    // zeros.
    b.lasers[0].state = 0;
    b.lasers[1] = downLaser();
    // State 2 is live though harmless, and each of the two movers ages it once, giving age 2.
    b.lasers[1].state = 2;
    b.updateLasers();
    b.updateLasersEased();
    EXPECT_EQ(b.lasers[0].age, 0);
    EXPECT_EQ(b.lasers[0].drawQuad[0], 0.0f);
    EXPECT_EQ(b.lasers[1].age, 2);
}

// One row per player position: the laser's state, its solidity and the mover to run, with the
// result checkPlayerHit must give.
struct LaserHitCase {
    const char* name;
    float px, py;
    int state;
    float solidity;
    bool eased;
    int expect;
};

TEST(BattleMotionLaser, PlayerInsideHitQuadOnly) {
    // The edge rows pin the bounds: x 95 and 105, exactly on the core's sides, do not hit, and
    // each pair of y values brackets a cut at 110, 116.667 (eased) or 283.333.
    const LaserHitCase cases[] = {
        {"middle of the beam", 100.0f, 200.0f, 1, 0.5f, false, 1},
        {"inside the narrowed width", 104.5f, 200.0f, 1, 0.5f, false, 1},
        {"in the glow, outside the core", 106.0f, 200.0f, 1, 0.5f, false, 0},
        {"on the core's edge", 105.0f, 200.0f, 1, 0.5f, false, 0},
        {"on the core's other edge", 95.0f, 200.0f, 1, 0.5f, false, 0},
        {"past the near cut (even)", 100.0f, 111.0f, 1, 0.5f, false, 1},
        {"before the near cut (even)", 100.0f, 109.0f, 1, 0.5f, false, 0},
        {"before the near cut (eased)", 100.0f, 115.0f, 1, 0.5f, true, 0},
        {"past the near cut (eased)", 100.0f, 118.0f, 1, 0.5f, true, 1},
        {"past the far cut", 100.0f, 285.0f, 1, 0.5f, false, 0},
        {"short of the far cut", 100.0f, 282.0f, 1, 0.5f, false, 1},
        {"behind the root", 100.0f, 50.0f, 1, 0.5f, false, 0},
        {"harmless line", 100.0f, 200.0f, 1, 0.0f, false, 0},
        {"state 2 is harmless", 100.0f, 200.0f, 2, 0.5f, false, 0},
    };
    // A fresh battle for each row keeps one case's beam from lasting into the next, and slot 5
    // alone holds a beam.
    for (const LaserHitCase& c : cases) {
        Battle& b = freshBattle();
        b.lasers[5] = downLaser();
        b.lasers[5].solidity = c.solidity;
        b.lasers[5].state = c.state;
        if (c.eased) b.updateLasersEased();
        else b.updateLasers();
        EXPECT_EQ(b.checkPlayerHit(c.px, c.py), c.expect) << c.name;
    }
}

TEST(BattleMotionLaser, TiltedBeamHitsAlongItsLength) {
    Battle& b = freshBattle();
    Laser l = downLaser();
    l.angle = Pi / 6;
    // Solidity 1 keeps the hit width at the full half width of 10.
    l.solidity = 1.0f;
    b.lasers[0] = l;
    b.updateLasers();
    // (c, s) runs along the beam and (-s, c) across it, and 150 along lies within the 200 length.
    float c = std::cos(Pi / 6), s = std::sin(Pi / 6);
    EXPECT_EQ(b.checkPlayerHit(100.0f + 150.0f * c, 100.0f + 150.0f * s), 1);
    // 12 pixels across the beam at the same distance: outside the 10-pixel half width.
    EXPECT_EQ(b.checkPlayerHit(100.0f + 150.0f * c - 12.0f * s, 100.0f + 150.0f * s + 12.0f * c), 0);
    EXPECT_EQ(b.checkPlayerHit(100.0f + 150.0f * c - 8.0f * s, 100.0f + 150.0f * s + 8.0f * c), 1);
}

}  // namespace

// Phase 5, a plain attack: in cycles of 600 frames the boss fires small stars
// of talismans whose spokes turn one way for 210 frames, rests, then turns
// them the other way for 210 more, so the volleys draw a spiral that winds
// and unwinds. From Normal on a spoke that reaches a side wall bounces back
// once, a little slower.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

// A spoke still free to bounce, and one that already has.
constexpr int Unbounced = 1;
constexpr int Bounced = -1;

constexpr int KeepAge = 180;

// By difficulty: frames between volleys and spokes per volley.
constexpr int volleyInterval[4] = {4, 5, 5, 4};
constexpr int spokeCount[4] = {5, 4, 5, 6};

// The walls the spokes bounce off; the top and bottom are open.
constexpr float LeftWall = 0;
constexpr float RightWall = 672;

float secondHalfSpeed(int d) {
    if (d == static_cast<int>(Difficulty::Easy)) return 4;
    return 3 + 0.5f * static_cast<float>(d);
}

// `turn` is the spiral's progress, added in the first half of a cycle and
// taken away in the second.
void volley(Battle& b, int w, float speed, float baseAngle, float turn, int colour) {
    const float step = Pi * 2 / static_cast<float>(w);
    for (int k = 0; k < w; ++k) {
        const float angle = step * static_cast<float>(k) + baseAngle + turn;
        spawnBullet(b, Normal, b.bossX, b.bossY, angle, speed, Ofuda, colour, KeepAge, Unbounced);
    }
    playOnce(b.shotSound1);
}

// Mirrors the horizontal course of a spoke past a side wall, once.
void bounceOffWalls(Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state <= 0 || e.tag != Unbounced) continue;
        if (e.x < LeftWall || e.x > RightWall) {
            e.angle = Pi - e.angle;
            e.speed = e.speed - 1;
            e.tag = Bounced;
        }
    }
}

}  // namespace

void Battle::pattern05(float, float) {
    // Each half-cycle's colour follows on from the last; the phase starts the
    // sequence over so its first half is always colour 1.
    static int colour = 0;
    static float baseAngle = 0;

    const int t = phaseTimer;
    const int interval = volleyInterval[difficulty];
    const int w = spokeCount[difficulty];

    if (t == 0) {
        applyPhaseRow(*this, 5);
        colour = 0;
    }

    if (t % 300 == 120 || t % 300 == 240) moveBossRandomly(60);

    if (t % 300 == 0) {
        int r = RandomUpTo(62831);
        baseAngle = static_cast<float>(r) / 10000;
        colour = (colour + 1) % 8;
    }

    // The turn uses the timer itself, so the spiral keeps winding from one
    // cycle to the next.
    const float turn = static_cast<float>(t) / 29;
    const int inCycle = t % 600;
    if (t % interval == 0 && inCycle <= 209) volley(*this, w, 4, baseAngle, turn, colour);
    if (t % interval == 0 && inCycle >= 300 && inCycle <= 509)
        volley(*this, w, secondHalfSpeed(difficulty), baseAngle, -turn, colour);

    if (difficulty >= static_cast<int>(Difficulty::Normal)) bounceOffWalls(*this);

    moveBullets();
}

// Phase 12, "turn, turn": the boss sits in the middle of the field and
// wheels squares of lasers around itself. In every 840-frame cycle a small
// square with short beams turns half a turn one way while single bullets
// drift out, stop and come back (or home in on the player); then a square
// with long beams turns one and a quarter turns the other way while the boss
// fires aimed triplets.
//
// Every bullet of this card moves twice a frame, once before the scripts and
// once after, so the scripts only ever see even ages.
#include <cmath>

#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int CycleFrames = 840;

// Laser tags: which of the cycle's two figures a laser belongs to.
constexpr int FirstFigure = 0;
constexpr int SecondFigure = 1;

// Bullet tags: the single random bullets run a script, the streams do not.
constexpr int StreamBullet = 0;
constexpr int RandomBullet = 1;

// By difficulty.
constexpr int randomInterval[4] = {8, 4, 3, 2};
constexpr int streamCount[4] = {1, 4, 6, 8};

struct Figure {
    int tag;
    int colour;
    int sideCopies;  // how many times each side of the square is laid
    float beamLength;
    float sweepFrames;
    float sweepTotal;
};
// Half a turn counter-clockwise over six seconds; one and a quarter turns
// clockwise over eight.
constexpr Figure firstFigure = {FirstFigure, 0, 2, 200, 360, -Pi};
constexpr Figure secondFigure = {SecondFigure, 1, 1, 450, 480, Pi * 5 / 2};

// Distance from the boss to each corner of the square.
constexpr float CornerDistance = 100;

// One laser of a figure, rooted at `rootAngle` seen from the boss and turning
// rigidly about it. A full laser store leaves it out.
void layLaser(Battle& b, const Figure& f, float bx, float by, float rootAngle, float angle, float length) {
    int i = b.findFreeLaser();
    if (i < 0) return;
    Laser& l = b.lasers[i];
    float rootX = bx + CornerDistance * cosF(rootAngle);
    float rootY = by + CornerDistance * sinF(rootAngle);
    l.state = 1;
    l.age = 0;
    l.part = 0;
    l.colour = f.colour;
    l.tag = f.tag;
    l.halfWidth = 2;
    l.angle = angle;
    l.length = length;
    l.solidity = 0;
    l.rootX = rootX;
    l.rootY = rootY;
    l.sweeping = 1;
    l.sweepFrames = f.sweepFrames;
    l.sweepStart = angle;
    l.sweepTotal = f.sweepTotal;
    l.baseX = rootX;
    l.baseY = rootY;
    l.pivotX = bx;
    l.pivotY = by;
}

// A square on its corner around the boss, then two beams out of each corner,
// 67.5 degrees either side of straight out.
void makeFigure(Battle& b, const Figure& f) {
    const float bx = b.bossX;
    const float by = b.bossY;
    const float side = toFloat(std::sqrt(2.0) * 100);
    for (int g = 0; g < 4; ++g) {
        const float angle = static_cast<float>(g) * Pi / 2 + Pi / 4;
        for (int copy = 0; copy < f.sideCopies; ++copy) {
            layLaser(b, f, bx, by, angle + Pi * 3 / 4, angle, side);
        }
    }
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 2; ++j) {
            const float sigma = j == 0 ? 1.0f : -1.0f;
            const float angle = static_cast<float>(k) * Pi / 2 + static_cast<float>(j) * Pi + sigma * Pi / 8;
            const float rootAngle = angle + Pi / 2 - static_cast<float>(j) * Pi - sigma * Pi / 8;
            layLaser(b, f, bx, by, rootAngle, angle, f.beamLength);
        }
    }
    playOnce(b.laserSound);
}

// One bullet from the boss in a random direction; a full store makes none.
void randomBullet(Battle& b) {
    int i = b.findFreeBullet();
    if (i < 0) return;
    const int d = b.difficulty;
    const int speedDraw = RandomUpTo(5 * d + 10);
    const float speed = 1.5f + static_cast<float>(speedDraw) / 10;
    const float angle = randomAngle();
    const int kind = d == static_cast<int>(Difficulty::Easy) ? Small : Yosei;
    writeBullet(b.bullets[i], Normal, b.bossX, b.bossY, angle, speed, kind, 4, 240, RandomBullet);
}

// Triplets spread evenly round the boss, the first one aimed at the player.
void aimedStreams(Battle& b, float px, float py) {
    const int n = streamCount[b.difficulty];
    const float aim = aimFrom(b.bossX, b.bossY, px, py);
    for (int s = 0; s < n; ++s) {
        for (int e = 0; e < 3; ++e) {
            const float angle =
                aim + Pi * 2 * static_cast<float>(s) / static_cast<float>(n) + static_cast<float>(e - 1) * Pi / 20;
            spawnBullet(b, Normal, b.bossX, b.bossY, angle, 3, Small, 7, 10, StreamBullet);
        }
    }
}

// The random bullets brake to a halt, turn round (Easy, Normal) or toward
// the player (Hard, Lunatic), pick up a little speed again, and vanish when
// the second figure appears.
void randomBulletScript(Battle& b, int c, float px, float py) {
    const int d = b.difficulty;
    const bool homing = d >= static_cast<int>(Difficulty::Hard);
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state != Normal || e.tag != RandomBullet) continue;
        const int a = e.age;
        if (a >= 120 && a < 180) {
            e.speed = e.speed - 0.04f;
            if (e.speed < 0) e.speed = 0;
        }
        if (a == 180) {
            e.speed = 0;
            if (homing)
                e.angle = aimFrom(e.x, e.y, px, py);
            else
                e.angle = e.angle + Pi;
        }
        if (a >= 210 && a <= 239) {
            e.speed = e.speed + 0.01f * static_cast<float>(d);
            if (homing) e.angle = aimFrom(e.x, e.y, px, py);
        }
        if (c == 420) e.state = static_cast<int>(BulletState::Free);
    }
}

// Both figures start as thin lines, bite from their 90th frame and thin out
// over the last second of their lives; the first turns harmless on the way.
void laserScript(Battle& b) {
    for (int i = 0; i < Battle::LaserCapacity; ++i) {
        Laser& l = b.lasers[i];
        if (l.state <= 0) continue;
        const int a = l.age;
        if (l.tag == FirstFigure) {
            if (a == 90) {
                l.halfWidth = 20;
                l.solidity = 0.5f;
            }
            if (a >= 360 && a <= 419) l.halfWidth = static_cast<float>(420 - a) * 5 / 60;
            if (a == 380) l.solidity = 0;
            if (a == 420) l.state = 0;
        } else if (l.tag == SecondFigure) {
            if (a == 90) {
                l.halfWidth = 20;
                l.solidity = 0.5f;
            }
            if (a >= 480 && a <= 539) l.halfWidth = static_cast<float>(540 - a) * 5 / 60;
            if (a == 540) l.state = 0;
        }
    }
}

}  // namespace

void Battle::pattern12(float px, float py) {
    if (state == static_cast<int>(BattleState::Idle)) {
        applyPhaseRow(*this, 12);
        phaseTimer = 0;
    }
    const int t = phaseTimer;
    const int c = t % CycleFrames;

    moveBullets();

    if (t == 0) {
        moveBossTo(336, 360, 60);
    } else if (c == 60) {
        makeFigure(*this, firstFigure);
    }

    if (c >= 90 && c <= 359 && t % randomInterval[difficulty] == 0) randomBullet(*this);

    if (c == 420) makeFigure(*this, secondFigure);

    if (c >= 480 && t % 5 == 0) aimedStreams(*this, px, py);

    randomBulletScript(*this, c, px, py);
    laserScript(*this);

    updateLasers();
    moveBullets();
}

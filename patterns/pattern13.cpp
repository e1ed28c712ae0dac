// Phase 13, "bullet graphs": a survival card with the boss out of sight.
// Every ten seconds small bullets plot the graph of a function across the
// field point by point, lie still, glide together onto the graph's mirror
// image, and then each bursts by the quarter of the field it lies in: a
// barrier ring top right, an ame ring top left, a rain ring bottom left and
// thin lasers bottom right. Two cyan lines mark the axes the whole time.
#include <cmath>

#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int SegmentFrames = 600;
constexpr int LastPlotFrame = 120;
constexpr int DriftStart = 180;
constexpr int DriftEnd = 240;
constexpr int BurstFrame = 300;
constexpr int GraphCount = 6;

// Bullet tags: 1..6 the points of graphs 0..5 (1..9 reserved for graph
// points), then the three rings a point can burst into.
constexpr int FirstGraphTag = 1;
constexpr int LastGraphTag = 9;
constexpr int BarrierRing = 11;
constexpr int AmeRing = 12;
constexpr int RainRing = 13;

constexpr int Ame = static_cast<int>(BulletKind::Ame);

// By difficulty: the size of each quarter's burst.
constexpr int barrierRingSize[4] = {3, 4, 5, 6};
constexpr int ameRingSize[4] = {3, 4, 6, 8};
constexpr int rainRingSize[4] = {2, 4, 5, 6};
constexpr int laserBurstSize[4] = {1, 1, 2, 2};

float fsquare(float v) { return toFloat(std::pow(static_cast<double>(v), 2.0)); }
float fexp(float v) { return toFloat(std::exp(static_cast<double>(v))); }

// One still point of graph s; a full store skips it.
void plotPoint(Battle& b, int s, float x, float y, int keepAge) {
    spawnBullet(b, Lasting, x, y, 0, 0, Small, 1, keepAge, FirstGraphTag + s);
}

bool plotsOn(int s, int u) {
    switch (s) {
    case 2:
    case 4:
        return u % 3 == 0;
    case 5:
        return u % 3 != 2;
    default:
        return u % 2 == 0;
    }
}

// This frame's points of graph s; xu sweeps the field's width from 0 to 672
// over the 120 plotting frames.
void plot(Battle& b, int s, int u) {
    const float xu = static_cast<float>(u * 672) / 120;
    switch (s) {
    case 0:  // the diagonal from bottom left to top right
        plotPoint(b, s, xu, 720 - static_cast<float>(u * 720) / 120, 0);
        break;
    case 1: {  // a parabola standing on the bottom edge
        const float y = 720 - 0.006f * fsquare(xu - 336) - 10;
        plotPoint(b, s, xu, y, 0);
        break;
    }
    case 2: {  // a sine wave, and its copy one width to the left, off the field
        const float y = 360 - 330 * sinF(static_cast<float>(u) * Pi / 30);
        plotPoint(b, s, xu, y, 0);
        plotPoint(b, s, xu - 672, y, 300);
        break;
    }
    case 3: {  // a closed Lissajous figure
        const float a = static_cast<float>(u) * Pi / 60;
        plotPoint(b, s, 336 + 336 * cosF(3 * a), 360 + 336 * sinF(2 * a), 0);
        break;
    }
    case 4: {  // two bell curves back to back
        const float bell = 360 * fexp(-fsquare(336 - xu) / 20000);
        plotPoint(b, s, xu, 360 + bell, 0);
        plotPoint(b, s, xu, 360 - bell, 0);
        break;
    }
    case 5: {  // a spiral out from the centre
        const float a = static_cast<float>(u) * Pi / 10;
        const float r = static_cast<float>(5 * u);
        plotPoint(b, s, 336 + r * cosF(a), 360 + r * sinF(a), 0);
        break;
    }
    default:
        break;
    }
}

// Drift over the next 60 moves that carries each point onto its mirror
// image: graph 0 about the horizontal axis, 1 about the vertical one, the
// sine's copy one width right, the Lissajous through the centre, and each
// bell about its own middle line. The spiral stays.
void startDrift(EnemyBullet& e) {
    switch (e.tag) {
    case 1:
        e.driftY = (360 - e.y) / 30;
        break;
    case 2:
        e.driftX = (336 - e.x) / 30;
        break;
    case 3:
        e.driftX = 11.2f;
        break;
    case 4:
        e.driftX = (336 - e.x) / 30;
        e.driftY = (360 - e.y) / 30;
        break;
    case 5:
        e.driftY = e.y < 360 ? (180 - e.y) / 30 : (540 - e.y) / 30;
        break;
    default:
        break;
    }
}

void barrierRing(Battle& b, float x, float y) {
    const int n = barrierRingSize[b.difficulty];
    const float base = randomAngle();
    for (int k = 0; k < n; ++k) {
        int i = b.findFreeBullet();
        if (i < 0) continue;
        const float angle = static_cast<float>(k) * (Pi * 2) / static_cast<float>(n) + base;
        writeBullet(b.bullets[i], Lasting, x, y, angle, 1, Barrier, 2, 0, BarrierRing);
    }
}

void ameRing(Battle& b, float x, float y) {
    const int n = ameRingSize[b.difficulty];
    const float base = randomAngle();
    for (int k = 0; k < n; ++k) {
        int i = b.findFreeBullet();
        if (i < 0) continue;
        const float angle = static_cast<float>(k) * (Pi * 2) / static_cast<float>(n) + base;
        writeBullet(b.bullets[i], Lasting, x, y, angle, 1, Ame, 5, 0, AmeRing);
    }
}

// The rain ring's turn follows the phase timer, shaken a little per bullet.
void rainRing(Battle& b, float x, float y, int t) {
    const int n = rainRingSize[b.difficulty];
    for (int k = 0; k < n; ++k) {
        int i = b.findFreeBullet();
        if (i < 0) continue;
        const int shake = RandomUpTo(20);
        const float angle =
            static_cast<float>(t + shake) / 100 + static_cast<float>(k) * (Pi * 2) / static_cast<float>(n);
        writeBullet(b.bullets[i], Lasting, x, y, angle, 1, Rain, 3, 0, RainRing);
    }
}

// Thin harmless lines in random directions; they bite 60 frames later.
void laserBurst(Battle& b, float x, float y) {
    const int n = laserBurstSize[b.difficulty];
    for (int k = 0; k < n; ++k) {
        int i = b.findFreeLaser();
        if (i < 0) continue;
        const float angle = randomAngle();
        Laser& l = b.lasers[i];
        l.state = 1;
        l.age = 0;
        l.part = 1;
        l.colour = 0;
        l.tag = 0;
        l.halfWidth = 1;
        l.angle = angle;
        l.length = 1200;
        l.solidity = 0;
        l.rootX = x;
        l.rootY = y;
        l.sweeping = 0;
        l.sweepFrames = 10;
        l.sweepStart = angle;
        l.sweepTotal = 0;
        l.baseX = x;
        l.baseY = y;
        l.pivotX = b.bossX;
        l.pivotY = b.bossY;
    }
}

// The quarter is judged against the centre; a point on the vertical axis
// counts as left above and right below, one on the horizontal axis as below.
void burst(Battle& b, EnemyBullet& e, int t) {
    const float x = e.x;
    const float y = e.y;
    if (y < 360) {
        if (x > 336)
            barrierRing(b, x, y);
        else
            ameRing(b, x, y);
    } else {
        if (x < 336)
            rainRing(b, x, y, t);
        else
            laserBurst(b, x, y);
    }
    e.state = static_cast<int>(BulletState::Free);
}

void graphPointScript(Battle& b, EnemyBullet& e, int t, int u) {
    if (u == DriftStart) startDrift(e);
    if (u == DriftEnd) {
        e.driftX = 0;
        e.driftY = 0;
        // The sine's first wave has been pushed off the right edge; only its
        // first point, now at x = 672, stays.
        if (e.tag == 3 && e.x > 673) e.state = static_cast<int>(BulletState::Free);
    }
    if (u == BurstFrame) burst(b, e, t);
}

void ringScript(EnemyBullet& e, float px, float py) {
    const int a = e.age;
    switch (e.tag) {
    case BarrierRing:  // open, halt, then speed off curling counter-clockwise
        if (a == 60) e.speed = 0;
        if (a >= 90 && a <= 119) {
            e.speed = e.speed + 0.1f;
            e.angle = e.angle - Pi / 45;
        }
        break;
    case AmeRing:  // open, halt, then dart at the player
        if (a == 60) e.speed = 0;
        if (a == 120) {
            e.speed = 2.5f;
            e.angle = aimFrom(e.x, e.y, px, py);
        }
        break;
    case RainRing:  // speed up from 1 to 3 over the first second
        if (a < 60) e.speed = e.speed + 1.0f / 30;
        break;
    default:
        break;
    }
}

// The burst lasers widen and bite after a second and are gone after four.
void laserScript(Battle& b) {
    for (int i = 0; i < Battle::LaserCapacity; ++i) {
        Laser& l = b.lasers[i];
        if (l.state <= 0) continue;
        if (l.age == 60) {
            l.halfWidth = 10;
            l.solidity = 0.5f;
        }
        if (l.age == 240) l.state = 0;
    }
}

void drawAxes() {
    unsigned int cyan = MakeColour(0, 255, 255);
    DrawLineSegment(0, 359, 672, 359, cyan, 3);
    cyan = MakeColour(0, 255, 255);
    DrawLineSegment(335, 0, 335, 720, cyan, 3);
}

}  // namespace

void Battle::pattern13(float px, float py) {
    // Keyed to the Idle state: the boss stays where the last phase left it.
    if (state == static_cast<int>(BattleState::Idle)) {
        applyPhaseRow(*this, 13);
        phaseTimer = 0;
    }
    const int t = phaseTimer;
    const int s = t / SegmentFrames;
    const int u = t % SegmentFrames;

    if (u <= LastPlotFrame && s < GraphCount && plotsOn(s, u)) {
        plot(*this, s, u);
        playOnce(shotSound1);
    }

    laserScript(*this);

    // Rings a burst puts into later slots are met again further on in this
    // same scan, at age 0.
    for (int i = 0; i < BulletCapacity; ++i) {
        EnemyBullet& e = bullets[i];
        if (e.state < 1) continue;
        if (e.tag >= FirstGraphTag && e.tag <= LastGraphTag)
            graphPointScript(*this, e, t, u);
        else
            ringScript(e, px, py);
    }

    updateLasers();
    moveBullets();

    drawAxes();
}

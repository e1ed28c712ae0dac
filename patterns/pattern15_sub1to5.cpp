// The final spell card's barriers and its first five sub-patterns: five
// turning arms, four arms closing in, two counter-turning pairs, three arms in
// bursts, and two opposite emitters firing at two speeds.
#include "patterns/pattern15.h"
#include "platform/platform.h"

namespace finale {

namespace {

using pattern_kit::Barrier;
using pattern_kit::Lasting;

// Walls are only ever safe from the field edge for their first frames.
constexpr int WallKeepAge = 10;
constexpr float WallSpeed = 1;

float f(int v) { return static_cast<float>(v); }

bool even(int u) { return u % 2 == 0; }

}  // namespace

void writeAttack(EnemyBullet& e, Point p, float angle, float speed, int keepAge, int launchAge, int colour) {
    pattern_kit::writeBullet(e, Lasting, p.x, p.y, angle, speed, Barrier, colour, keepAge, launchAge);
}

void spawnAttack(Battle& b, Point p, float angle, float speed, int keepAge, int launchAge, int colour) {
    pattern_kit::spawnBullet(b, Lasting, p.x, p.y, angle, speed, Barrier, colour, keepAge, launchAge);
}

// Aimed two thirds of a turn clockwise of the centre: the wall slides
// outwards at half its speed while sweeping round.
void spawnWall(Battle& b, Point p, int colour) {
    const float angle = aimAtCentre(p.x, p.y) - Pi * 2 / 3;
    pattern_kit::spawnBullet(b, Lasting, p.x, p.y, angle, WallSpeed, Barrier, colour, WallKeepAge, WallTag);
}

void shotSound(Battle& b) { pattern_kit::playOnce(b.shotSound1); }

// Five arms turning together, each an attack emitter with a slower wall
// emitter beside it; the attacks slow down and bend more as the arms turn.
void subPattern1(Battle& b, int u, int d) {
    if (u >= 450) return;
    const float fu = f(u);
    for (int a = 0; a < 5; ++a) {
        const float arm = Pi * 2 * f(a) / 5;
        const Point p = around(400, fu / 33 + arm);
        const float angle = aimAtCentre(p.x, p.y) - 0.002f * f(u + 30 - 5 * d);
        spawnAttack(b, p, angle, 5 - 0.01f * fu, 600, 480 - u / 2, colourList[a]);
        spawnWall(b, around(400, arm + fu / 40), colourList[a]);
    }
    if (even(u)) shotSound(b);
}

// Four arms turning while their circle shrinks; every other frame each arm
// also leaves a slow attack bullet on top of its wall.
void subPattern2(Battle& b, int u, int d) {
    if (u >= 300) return;
    const float fu = f(u);
    const float r = 400 / (1 + fu / 1000);
    const float turn = fu / f(46 - 3 * d);
    for (int k = 0; k < 4; ++k) {
        const Point p = around(r, turn + f(k) * Pi / 2);
        if (even(u)) spawnAttack(b, p, aimAtCentre(p.x, p.y), 1, 100, 300 + u / 10, colourList[k]);
        spawnWall(b, p, colourList[k]);
    }
    if (even(u)) shotSound(b);
}

// Two pairs of emitters turning against each other; the bursts speed up in
// steps and all launch on one frame.
void subPattern3(Battle& b, int u, int d) {
    const float fu = f(u);
    if (u < 450 && u % 30 < 2 * d + 3) {
        const float speed = 2 + 0.2f * f(u / 30);
        const int launch = 510 - u;
        const float bend = 0.0015f * fu;
        struct Burst {
            Point p;
            float sign;
            int colour;
        };
        const Burst bursts[4] = {
            {around(400, fu / 20), +1, 0},
            {around(400, -fu / 22), -1, 1},
            {around(300, fu / 30), -1, 2},
            {around(300, -fu / 33), +1, 4},
        };
        for (const Burst& s : bursts) {
            const float aim = aimAtCentre(s.p.x, s.p.y);
            spawnAttack(b, s.p, s.sign > 0 ? aim + bend : aim - bend, speed, 100, launch, s.colour);
        }
        if (even(u)) shotSound(b);
    }
    if (u < 300) {
        spawnWall(b, around(400, fu / 30), 0);
        spawnWall(b, around(400, -fu / 30), 1);
        spawnWall(b, around(300, fu / 40), 2);
        spawnWall(b, around(300, -fu / 40), 4);
    }
}

// Three arms firing in bursts that get slower; each burst launches as one.
void subPattern4(Battle& b, int u, int d) {
    if (u >= 450) return;
    const float fu = f(u);
    Point arms[3];
    for (int k = 0; k < 3; ++k) arms[k] = around(400, Pi * 2 * f(k) / 3 + fu / 37);
    if (u % 30 < 2 * d + 12) {
        const float speed = 4 - 0.2f * f(u / 30);
        for (int k = 0; k < 3; ++k)
            spawnAttack(b, arms[k], aimAtCentre(arms[k].x, arms[k].y), speed, 100, 450 - u % 30, colourList[k]);
        if (even(u)) shotSound(b);
    }
    for (int k = 0; k < 3; ++k) spawnWall(b, arms[k], 0);
}

// Two opposite emitters, each firing a slow and a fast bullet down the same
// line every frame; everything launches on one frame.
void subPattern5(Battle& b, int u, int d) {
    if (u >= 450) return;
    const float fu = f(u);
    const float theta = fu / f(65 - 10 * d);
    const Point p = around(400, theta);
    const Point q = around(400, theta + Pi);
    const float bend = 0.0015f * fu;
    const float slow = 1 + fu / 100;
    const float fast = 1 + fu / 50;
    const int launch = 510 - u;
    spawnAttack(b, p, aimAtCentre(p.x, p.y) + bend, slow, 810, launch, 0);
    spawnAttack(b, q, aimAtCentre(q.x, q.y) + bend, slow, 810, launch, 1);
    spawnAttack(b, p, aimAtCentre(p.x, p.y) + bend, fast, 810, launch, 0);
    spawnAttack(b, q, aimAtCentre(q.x, q.y) + bend, fast, 810, launch, 1);
    spawnWall(b, around(400, fu / 40), 0);
    spawnWall(b, around(400, fu / 40 + Pi), 1);
    if (even(u)) shotSound(b);
}

}  // namespace finale

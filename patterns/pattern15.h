// The final spell card's shared helpers: its two kinds of barrier, the emitter
// geometry about the field centre, and the spawn steps of its ten
// sub-patterns (pattern15_sub1to5.cpp, pattern15_sub6to10.cpp). The sequence
// of sub-patterns and the launch script that stops and relaunches the bullets
// live in pattern15.cpp.
#pragma once

#include "battle/Battle.h"
#include "patterns/PatternKit.h"

namespace finale {

using pattern_kit::cosF;
using pattern_kit::Pi;
using pattern_kit::sinF;

// Everything in this card is reckoned from the middle of the field, never
// from the boss or the player.
constexpr float CentreX = 336;
constexpr float CentreY = 360;

// A segment of the card: one sub-pattern runs for this many frames.
constexpr int SegmentFrames = 900;

// The tag of a wall bullet: no age ever matches it, so the launch script
// neither stops nor launches walls.
constexpr int WallTag = -999;

// The card's palette, picked by arm.
constexpr int colourList[5] = {0, 1, 2, 4, 6};

struct Point {
    float x, y;
};

// The point at distance r from the centre in direction theta.
inline Point around(float r, float theta) { return {CentreX + r * cosF(theta), CentreY + r * sinF(theta)}; }

// From (x, y) towards the centre.
inline float aimAtCentre(float x, float y) { return pattern_kit::aimFrom(x, y, CentreX, CentreY); }

// Writes an attack barrier into a slot already found free.
void writeAttack(EnemyBullet& e, Point p, float angle, float speed, int keepAge, int launchAge, int colour);

// A barrier that flies out, stops at age 60 and relaunches along its old
// course at `launchAge`.
void spawnAttack(Battle& b, Point p, float angle, float speed, int keepAge, int launchAge, int colour);

// A barrier that drifts away from the centre while sweeping clockwise, at a
// constant speed, forever.
void spawnWall(Battle& b, Point p, int colour);

void shotSound(Battle& b);

// The spawn steps. u is the frame within the segment (0..899), d the
// difficulty (1..3). Sub-patterns 9 and 10 also draw random numbers.
void subPattern1(Battle& b, int u, int d);
void subPattern2(Battle& b, int u, int d);
void subPattern3(Battle& b, int u, int d);
void subPattern4(Battle& b, int u, int d);
void subPattern5(Battle& b, int u, int d);
void subPattern6(Battle& b, int u, int d);
void subPattern7(Battle& b, int u, int d);
void subPattern8(Battle& b, int u, int d);
void subPattern9(Battle& b, int u, int d);
void subPattern10(Battle& b, int u, int d);

// The spawn step of sub-pattern n (1..10); anything else spawns nothing.
void runSubPattern(Battle& b, int n, int u, int d);

// How much a launching bullet gains per frame while sub-pattern n runs.
float launchStep(int n, int d);

}  // namespace finale

// The final spell card's last five sub-patterns: two pairs of emitters,
// three arms in two waves, sweeping emitters with fast shots, two looping
// emitters that scatter at random, and the closing rain of talismans.
#include "patterns/pattern15.h"
#include "platform/platform.h"

namespace finale {

namespace {

using pattern_kit::Ofuda;
using pattern_kit::randomAngle;

constexpr int FaintLasting = static_cast<int>(BulletState::FaintLasting);

float f(int v) { return static_cast<float>(v); }

bool even(int u) { return u % 2 == 0; }

}  // namespace

// One pair turns slowly one way, the other pair by difficulty the other way
// from a quarter turn off; everything launches on one frame.
void subPattern6(Battle& b, int u, int d) {
    if (u >= 300) return;
    const float fu = f(u);
    const float D = f(65 - 10 * d);
    if (even(u)) {
        const int launch = 360 - u;
        const float bend = 0.0015f * fu;
        struct Shot {
            Point p;
            float offset;
            float speed;
            int colour;
        };
        const Shot shots[4] = {
            {around(400, -fu / 35), -0.04f, 1 + fu / 60, 0},
            {around(400, Pi - fu / 35), -0.04f, 1 + fu / 60, 1},
            {around(400, Pi / 2 - fu / D), 0.05f, 1 + fu / 100, 2},
            {around(400, -fu / D - Pi / 2), 0.05f, 1 + fu / 100, 4},
        };
        for (const Shot& s : shots)
            spawnAttack(b, s.p, aimAtCentre(s.p.x, s.p.y) - bend + s.offset, s.speed, 810, launch, s.colour);
        shotSound(b);
    }
    spawnWall(b, around(400, fu / 40), 0);
    spawnWall(b, around(400, fu / 40 + Pi), 1);
}

// Wave A turns one way in gated bursts and launches as one; wave B turns the
// other way every frame early on and launches each bullet 180 frames after it
// was made.
void subPattern7(Battle& b, int u, int d) {
    if (u >= 300) return;
    const float fu = f(u);
    if (u % 30 < 2 * d + 22) {
        for (int k = 0; k < 3; ++k) {
            const Point p = around(400, Pi * 2 * f(k) / 3 + fu / 35);
            spawnAttack(b, p, aimAtCentre(p.x, p.y) + 0.0015f * f(u + 10), 1 + 0.01f * fu, 810, 390 - u, 0);
        }
        if (even(u)) shotSound(b);
    }
    if (u < 10 * (d + 15)) {
        for (int k = 0; k < 3; ++k) {
            const Point p = around(400, Pi * 2 * f(k) / 3 - fu / 60);
            spawnAttack(b, p, aimAtCentre(p.x, p.y), 1.5f + 0.01f * fu, 810, 180, 1);
        }
    }
    spawnWall(b, around(400, fu / 40), 0);
    spawnWall(b, around(400, fu / 40 + Pi), 1);
}

// Two emitters swing from the bottom of the circle in opposite senses, each
// serving two arms at different speeds, with a fast aimed shot now and then;
// the walls swing the same way from the left of the circle.
void subPattern8(Battle& b, int u, int d) {
    const float fu = f(u);
    const float c = 0.06f - 0.01f * f(d);
    const int fastEvery = d == static_cast<int>(Difficulty::Normal) ? 47 : 29;
    for (int k = 0; k < 4; ++k) {
        const float s = (k == 0 || k == 2) ? 1.0f : -1.0f;
        const float w = (k == 0 || k == 1) ? 1.0f : -1.0f;
        if (u < 450) {
            const Point p = around(400, Pi / 2 + s * fu * Pi / 75);
            const float aim = aimAtCentre(p.x, p.y);
            const float speed = 4.5f - 0.3f * f(u / 150) - f(k);
            spawnAttack(b, p, aim + s * c * f(k + 2), speed, 600, 780 - u - 60 * k, colourList[k]);
            if (even(u)) shotSound(b);
            if (u % fastEvery == 0) spawnAttack(b, p, aim, 7 + 0.4f * f(k), 600, 765 - u - 60 * k, colourList[k]);
        }
        if (u < 300) spawnWall(b, around(400, Pi + w * fu * Pi / 75), colourList[k]);
    }
}

// Two points tracing a loop and its mirror image leave slow bullets in random
// directions that all launch together.
void subPattern9(Battle& b, int u, int d) {
    (void)d;
    if (u >= 360) return;
    const float fu = f(u);
    if (even(u)) {
        const float x = CentreX + 350 * cosF(fu * Pi / 60);
        const float dy = 350 * sinF(fu * Pi / 45);
        const Point points[2] = {{x, CentreY + dy}, {x, CentreY - dy}};
        for (int k = 0; k < 2; ++k) {
            // The direction is drawn only for a bullet that has a slot.
            const int i = b.findFreeBullet();
            if (i < 0) continue;
            const float angle = randomAngle();
            writeAttack(b.bullets[i], points[k], angle, 0.1f, 600, 420 - u, k);
        }
        shotSound(b);
    }
    spawnWall(b, around(300, fu / 30), 2);
    spawnWall(b, around(300, -fu / 30), 4);
}

// Faint talismans scattered about the centre, each facing it; they turn
// dangerous at age 60 and all creep off together along their lines.
void subPattern10(Battle& b, int u, int d) {
    if (u >= 240) return;
    const int n = d == static_cast<int>(Difficulty::Lunatic) ? 5 : 4;
    for (int k = 0; k < n; ++k) {
        // Two draws summed: the distance clusters about 400.
        const int r1 = RandomUpTo(30000);
        const int r2 = RandomUpTo(30000);
        const float R = 100 + f(r1 + r2) / 100;
        const int i = b.findFreeBullet();
        if (i < 0) continue;
        EnemyBullet& e = b.bullets[i];
        const float angle = randomAngle();
        const Point p = around(R, angle + Pi);
        e.angle = angle;
        e.x = p.x;
        e.y = p.y;
        e.state = FaintLasting;
        e.kind = Ofuda;
        e.speed = 0;
        e.keepAge = 810;
        e.tag = 300 - u;
        e.colour = RandomUpTo(7);
        e.driftX = 0;
        e.driftY = 0;
        e.age = 0;
        e.grazeLeft = 1;
    }
    if (even(u)) shotSound(b);
}

}  // namespace finale

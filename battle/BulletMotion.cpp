// Enemy bullets: the mover, the player hit test and the graze count.
#include <cmath>

#include "battle/Battle.h"

namespace {

constexpr float Pi = 3.14159265358979323846f;
// The laser test compares against a quarter turn taken in single precision.
constexpr float QuarterTurn = Pi / 2;

// Trig in double on the float value, back to float, so every platform gets
// the same bits.
inline float fcos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
inline float fsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
inline float fatan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

inline bool hurts(int state) {
    return state == static_cast<int>(BulletState::Normal) || state == static_cast<int>(BulletState::Lasting);
}

// True when (x, y) lies strictly inside the circle of radius r about (px, py).
inline bool within(float x, float y, float px, float py, float r) {
    float dx = x - px;
    float dy = y - py;
    return dx * dx + dy * dy < r * r;
}

// A bullet that moves farther than its own radius in one frame could hop
// over the player, so it is tested at points spaced one radius apart along
// the stretch it has just flown, starting one move behind it.
bool sweptTouch(const EnemyBullet& b, float r, float px, float py) {
    float back = b.angle + Pi;
    float x = b.x + fcos(back) * b.speed;
    float y = b.y + fsin(back) * b.speed;
    float stepX = fcos(b.angle) * r;
    float stepY = fsin(b.angle) * r;
    int points = static_cast<int>(b.speed / r);
    for (int k = 0; k < points; ++k) {
        if (within(x, y, px, py, r)) return true;
        x += stepX;
        y += stepY;
    }
    return false;
}

// The player point is inside the hit quad when it lies on the inner side of
// both ends, each seen from its own first corner.
bool insideHitQuad(const Laser& l, float px, float py) {
    const float* q = l.hitQuad;
    float e1x = q[2] - q[0], e1y = q[3] - q[1];
    float d1x = px - q[0], d1y = py - q[1];
    float a1 = fatan2(e1x * d1y - e1y * d1x, e1x * d1x + e1y * d1y);
    float e3x = q[6] - q[4], e3y = q[7] - q[5];
    float d3x = px - q[4], d3y = py - q[5];
    float a3 = fatan2(e3x * d3y - e3y * d3x, e3x * d3x + e3y * d3y);
    return 0.0f < a1 && a1 < QuarterTurn && 0.0f < a3 && a3 < QuarterTurn;
}

}  // namespace

void Battle::moveBullets() {
    for (int i = 0; i < BulletCapacity; ++i) {
        EnemyBullet& b = bullets[i];
        if (b.state <= 0) continue;
        b.x += fcos(b.angle) * b.speed + b.driftX;
        b.y += fsin(b.angle) * b.speed + b.driftY;
        b.age += 1;
        // No bound at the top: bullets parked above the window still have
        // work to do, and their patterns free them.
        if ((b.x < -50.0f || b.x > 722.0f || b.y > 770.0f) && b.age > b.keepAge) b.state = 0;
    }
}

int Battle::checkPlayerHit(float px, float py) {
    if (state == static_cast<int>(BattleState::Active) && within(px, py, bossX, bossY, 30.0f)) return 1;

    bool hit = false;
    for (int i = 0; i < BulletCapacity; ++i) {
        EnemyBullet& b = bullets[i];
        if (!hurts(b.state)) continue;
        float r = hitRadius[b.kind];
        bool touch = b.speed > r ? sweptTouch(b, r, px, py) : within(b.x, b.y, px, py, r);
        if (!touch) continue;
        // Every touching Normal bullet goes, not just the first one found.
        if (b.state == static_cast<int>(BulletState::Normal)) b.state = 0;
        hit = true;
    }
    if (hit) return 1;

    for (int i = 0; i < LaserCapacity; ++i) {
        const Laser& l = lasers[i];
        if (l.state != 1 || !(l.solidity > 0.0f)) continue;
        if (insideHitQuad(l, px, py)) return 1;
    }

    for (int i = 0; i < ShikigamiCapacity; ++i) {
        const Shikigami& s = shikigami[i];
        if (s.state < 10) continue;
        if (within(s.x, s.y, px, py, s.radius)) return 1;
    }
    return 0;
}

void Battle::countGraze(float px, float py) {
    int count = 0;
    for (int i = 0; i < BulletCapacity; ++i) {
        EnemyBullet& b = bullets[i];
        if (!hurts(b.state)) continue;
        float g = hitRadius[b.kind] + 15.0f;
        // Present position only, fast bullets included.
        if (within(px, py, b.x, b.y, g) && b.grazeLeft > 0) {
            b.grazeLeft -= 1;
            count += 1;
        }
    }
    graze += count;
}

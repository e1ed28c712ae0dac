// Small helpers the phase patterns share: the float/double rounding rule, the
// bullet states and kinds as the plain ints the bullet records hold, and
// launching a bullet with the usual fresh fields. Patterns that lay out their
// bullets differently (drift, scratch) keep their own code.
#pragma once

#include <cmath>

#include "battle/Battle.h"
#include "battle/BattleTypes.h"
#include "platform/platform.h"

namespace pattern_kit {

constexpr float Pi = 3.14159265358979f;

constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);

constexpr int Small = static_cast<int>(BulletKind::Small);
constexpr int Barrier = static_cast<int>(BulletKind::Barrier);
constexpr int Kodama = static_cast<int>(BulletKind::Kodama);
constexpr int Yosei = static_cast<int>(BulletKind::Yosei);
constexpr int Tama = static_cast<int>(BulletKind::Tama);
constexpr int Odama = static_cast<int>(BulletKind::Odama);
constexpr int Ofuda = static_cast<int>(BulletKind::Ofuda);
constexpr int Rain = static_cast<int>(BulletKind::Rain);

// Trigonometry runs in double on the float values and is rounded back.
inline float toFloat(double v) { return static_cast<float>(v); }
inline float cosF(float a) { return toFloat(std::cos(static_cast<double>(a))); }
inline float sinF(float a) { return toFloat(std::sin(static_cast<double>(a))); }

// The angle from (x, y) towards (px, py).
inline float aimFrom(float x, float y, float px, float py) {
    return toFloat(std::atan2(static_cast<double>(py - y), static_cast<double>(px - x)));
}

// One draw of the generator: an angle in [0, 2pi) in steps of 1/10000.
inline float randomAngle() {
    const int r = RandomUpTo(62831);
    return static_cast<float>(r) / 10000;
}

inline void playOnce(int sound) { StartSound(sound, PlaybackMode::Background, 1); }

// A bullet fresh from its maker: no drift, no age, one graze to give.
// scratch is left as the slot had it.
inline void writeBullet(EnemyBullet& e, int state, float x, float y, float angle, float speed, int kind,
                        int colour, int keepAge, int tag) {
    e.state = state;
    e.x = x;
    e.y = y;
    e.angle = angle;
    e.speed = speed;
    e.kind = kind;
    e.colour = colour;
    e.keepAge = keepAge;
    e.tag = tag;
    e.driftX = 0;
    e.driftY = 0;
    e.age = 0;
    e.grazeLeft = 1;
}

// The same in the first free slot; a bullet that finds none is skipped alone.
// Gives the slot, or -1.
inline int spawnBullet(Battle& b, int state, float x, float y, float angle, float speed, int kind, int colour,
                       int keepAge, int tag) {
    const int i = b.findFreeBullet();
    if (i < 0) return -1;
    writeBullet(b.bullets[i], state, x, y, angle, speed, kind, colour, keepAge, tag);
    return i;
}

}  // namespace pattern_kit

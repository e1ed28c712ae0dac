// The player's shots: the store, their flight, the volleys of the three
// shot types and their hits on the boss.
#include <cmath>
#include <numbers>

#include "battle/BattleTypes.h"
#include "battle/Player.h"
#include "platform/platform.h"
#include "shell/Pad.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Up = -Pi / 2;
constexpr float ShotSpeed = 20.0f;
constexpr float HitDistanceSquared = 2500.0f;  // 50 pixels from the boss's centre

constexpr int MainDamage = 14;
constexpr int HomingDamage = 24;
constexpr int ForwardDamage = 48;
constexpr int WideDamage = 16;

constexpr int Active = static_cast<int>(BattleState::Active);

// Where the four main shots leave the ship, in firing order.
constexpr float MainOffsets[4][2] = {{-10, -30}, {10, -30}, {-30, -10}, {30, -10}};

// Each option of the wide shot fires a fan of five, by j / 3.
constexpr float WideAngles[5] = {-Pi / 2, -7 * Pi / 12, -5 * Pi / 12, -5 * Pi / 8, -3 * Pi / 8};

}  // namespace

int Player::findFreeShot() const {
    for (int i = 0; i < ShotCapacity; ++i) {
        if (shots[i].active == 0) return i;
    }
    return -1;
}

void Player::clearShots() {
    for (int i = 0; i < ShotCapacity; ++i) shots[i].active = 0;
}

void Player::moveShots() {
    for (int i = 0; i < ShotCapacity; ++i) {
        PlayerShot& s = shots[i];
        if (s.active <= 0) continue;
        s.x += static_cast<float>(std::cos(static_cast<double>(s.angle))) * s.speed;
        s.y += static_cast<float>(std::sin(static_cast<double>(s.angle))) * s.speed;
        // The far bounds are measured from 672 on both axes, so a shot flying
        // downward leaves a little below the window's bottom edge.
        if (s.x < -(s.speed + 27.5f) || s.x > 672 + s.speed + 27.5f || s.y < -(s.speed + 55) ||
            s.y > 672 + s.speed + 55) {
            s.active = 0;
        }
    }
}

void Player::launchShot(float sx, float sy, float angle, int damage, int kind) {
    const int slot = findFreeShot();
    if (slot < 0) return;  // store full: this one shot is dropped
    PlayerShot& s = shots[slot];
    s.active = 1;
    s.damage = damage;
    s.kind = kind;
    s.x = sx;
    s.y = sy;
    s.angle = angle;
    s.speed = ShotSpeed;
}

void Player::fireVolley(float bossX, float bossY, int battleState) {
    const Pad& pad = Singleton<Pad>::instance();
    if (!pad.held(PadButton::Decide)) {
        shotFrames = 0;
        return;
    }
    ++shotFrames;
    if (shotFrames % 3 != 0) return;

    const bool slow = pad.held(PadButton::Slow);
    for (const auto& offset : MainOffsets) {
        float ox = offset[0];
        float oy = offset[1];
        if (slow) {
            ox /= 3.0f;
            oy /= 2.0f;
        }
        launchShot(x + ox, y + oy, Up, MainDamage, 0);
    }

    switch (static_cast<ShotType>(shotType)) {
        case ShotType::Homing:
            for (const PlayerOption& o : options) {
                // Aimed once, at launch, and only at a boss that can be hit.
                float angle = Up;
                if (battleState == Active) {
                    angle = static_cast<float>(
                        std::atan2(static_cast<double>(bossY - o.y), static_cast<double>(bossX - o.x)));
                }
                launchShot(o.x, o.y, angle, HomingDamage, 1);
            }
            break;
        case ShotType::Forward:
            for (const PlayerOption& o : options) launchShot(o.x, o.y, Up, ForwardDamage, 1);
            break;
        case ShotType::Wide:
            for (int j = 0; j < 15; ++j) {
                const PlayerOption& o = options[j % 3];
                launchShot(o.x, o.y, WideAngles[j / 3], WideDamage, 1);
            }
            break;
    }

    StartSound(shotSound, PlaybackMode::Background, 1);
}

int Player::damageOnBoss(float bossX, float bossY, int battleState) {
    if (battleState != Active) return 0;  // shots and beam pass through an idle boss
    int sum = 0;
    for (int i = 0; i < ShotCapacity; ++i) {
        PlayerShot& s = shots[i];
        if (s.active <= 0) continue;
        const float dx = bossX - s.x;
        const float dy = bossY - s.y;
        if (dx * dx + dy * dy < HitDistanceSquared) {
            s.active = 0;
            sum += s.damage;
        }
    }
    if (bombActive == 1) sum += 100;
    return sum;
}

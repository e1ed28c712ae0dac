// Phase 2, "Butterfly Gather": every 240 frames a ring is laid around the
// player, eight bullets of the eight colours stacked at each place. The ring
// flies out, curls through a quarter turn, and at 120 frames old each bullet
// aims at the player at a speed set by its colour, so every stack fans out
// along one line. Between the rings the boss throws big bullets, one of them
// aimed; on Lunatic a second ring around the player comes with them.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int Cycle = 240;
constexpr int KeepAge = 240;
constexpr int Colours = 8;
constexpr float RingRadius = 50;  // around the player
constexpr float LaunchSpeed = 2;

// The big bullets from the boss run no script.
constexpr int NoScript = -1;
constexpr int BigColour = 2;

// A ring bullet's script: it turns a degree a frame over these ages, and is
// re-aimed at the player at the last.
constexpr int TurnFrom = 30;
constexpr int ReaimAge = 120;

// Places in a ring around the player, by difficulty.
constexpr int placesOf[4] = {8, 12, 16, 16};

// Big bullets in a ring from the boss.
int bigRingCount(int d) { return d == static_cast<int>(Difficulty::Easy) ? 2 : 6 * d + 4; }

// The eight bullets of a place share position and course; each one's tag is
// its colour, which later sets its speed.
void ringAroundPlayer(Battle& b, float px, float py) {
    const int n = placesOf[b.difficulty];
    const float base = randomAngle();
    for (int i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * 2 * Pi / static_cast<float>(n) + base;
        const float x = px + RingRadius * cosF(angle);
        const float y = py + RingRadius * sinF(angle);
        for (int j = 0; j < Colours; ++j) {
            const int s = b.findFreeBullet();
            if (s < 0) continue;
            writeBullet(b.bullets[s], Normal, x, y, angle, LaunchSpeed, Yosei, j, KeepAge, j);
        }
    }
}

void bigRing(Battle& b, float px, float py) {
    const int m = bigRingCount(b.difficulty);
    const float aim = aimFrom(b.bossX, b.bossY, px, py);
    for (int i = 0; i < m; ++i) {
        const int s = b.findFreeBullet();
        if (s < 0) continue;
        const float angle = aim + static_cast<float>(i) * 2 * Pi / static_cast<float>(m);
        writeBullet(b.bullets[s], Normal, b.bossX, b.bossY, angle, LaunchSpeed, Odama, BigColour, KeepAge, NoScript);
    }
}

void ringScript(Battle& b, float px, float py) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state != Normal || e.tag < 0) continue;
        if (e.age >= TurnFrom && e.age < ReaimAge) {
            e.angle = e.angle + Pi / 180;
        } else if (e.age == ReaimAge) {
            e.angle = aimFrom(e.x, e.y, px, py);
            e.speed = 2 + 0.5f * static_cast<float>(e.tag) + 0.5f * static_cast<float>(b.difficulty);
        }
    }
}

}  // namespace

void Battle::pattern02(float px, float py) {
    const int t = phaseTimer;

    if (t == 0) applyPhaseRow(*this, 2);

    if (t % 120 == 0 && t >= 120) moveBossRandomly(90);

    if (t % Cycle == 0) {
        ringAroundPlayer(*this, px, py);
        playOnce(shotSound1);
    }

    if (t % Cycle == 60) {
        bigRing(*this, px, py);
        if (difficulty == static_cast<int>(Difficulty::Lunatic)) ringAroundPlayer(*this, px, py);
        playOnce(shotSound1);
    }

    ringScript(*this, px, py);

    moveBullets();
}

// Phase 3, a plain attack: the boss fires double rings of yosei bullets, each
// volley turned a little past the last and in the next colour. The two rings
// of a volley lie on top of each other, Lasting, until 90 frames old, when
// each bullet becomes Normal and bends by pi/6, one ring each way, so every
// volley opens into two rings that part at pi/3.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int KeepAge = 240;
constexpr int Colours = 8;
constexpr int BendAge = 90;

// Tags: which way a bullet bends.
constexpr int BendsClockwise = 0;
constexpr int BendsAnticlockwise = 1;

struct Volley {
    int interval;  // frames between volleys
    int perRing;   // bullets in each of the two rings
    float speed;
};
constexpr Volley volleyOf[4] = {
    {30, 12, 2.5f},
    {20, 16, 2.5f},
    {20, 24, 3.0f},
    {15, 28, 3.0f},
};

void spawn(Battle& b, float angle, float speed, int colour, int tag) {
    spawnBullet(b, Lasting, b.bossX, b.bossY, angle, speed, Yosei, colour, KeepAge, tag);
}

// Each volley is turned t / 200 radians, so successive ones step round.
void volley(Battle& b, const Volley& v, int t) {
    const int n = v.perRing;
    const int colour = (t / v.interval) % Colours;
    for (int k = 0; k < n; ++k) {
        const float angle = (2 * Pi / static_cast<float>(n)) * static_cast<float>(k) + static_cast<float>(t) / 200;
        spawn(b, angle, v.speed, colour, BendsClockwise);
        spawn(b, angle, v.speed, colour, BendsAnticlockwise);
    }
    playOnce(b.shotSound1);
}

// The one bend of a bullet's life: from Lasting to Normal, turned by pi/6.
void bend(Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state <= 0 || e.age != BendAge) continue;
        e.state = Normal;
        e.angle = e.tag == BendsClockwise ? e.angle + Pi / 6 : e.angle - Pi / 6;
    }
}

}  // namespace

void Battle::pattern03(float, float) {
    const int t = phaseTimer;
    const Volley& v = volleyOf[difficulty];

    if (t == 0) applyPhaseRow(*this, 3);

    if (t % 300 == 0) moveBossRandomly(60);

    if (t % v.interval == 0) volley(*this, v, t);

    bend(*this);

    moveBullets();
}

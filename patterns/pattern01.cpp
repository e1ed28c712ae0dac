// Phase 1, a plain attack: flowers of five rain drops drift down at a slant
// from just above the field, each keeping its ring, and at 150 frames old
// every petal sheds its fall and speeds outward, so the ring bursts.
// The boss wanders; the attack is silent.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int Petals = 5;
constexpr float PetalRing = 15;   // radius of a flower
constexpr float FallSpeed = 2;    // how fast a flower falls
constexpr int PetalColour = 2;
constexpr int PetalKeepAge = 100;
constexpr int PetalTag = 0;       // every petal runs the burst script

// The burst: from this age on, for this many frames, petals speed outward
// while their fall dies away; at its end the fall is dropped outright.
constexpr int BurstAge = 150;
constexpr int BurstFrames = 60;
constexpr float DriftDecay = 1.1f;

// Frames between flowers, by difficulty.
constexpr int flowerInterval[4] = {10, 7, 5, 3};

// The first slot whose state is 0, found by our own scan; -1 when none.
int firstFreeSlot(const Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i)
        if (b.bullets[i].state == 0) return i;
    return -1;
}

// A flower is laid out around a centre record that lives only for this
// call: it holds a slot while the petals are placed, so that they take
// others, and is freed again before anything moves or draws it.
void makeFlower(Battle& b) {
    const int c = firstFreeSlot(b);
    if (c < 0) return;

    EnemyBullet& centre = b.bullets[c];
    centre.state = Normal;
    const int rx = RandomUpTo(72200);
    centre.x = static_cast<float>(rx) / 100 - 25;
    centre.y = -50;
    const int ra = RandomUpTo(1000);
    centre.angle = static_cast<float>(ra) / 1000 + Pi / 2 - 0.5f;  // within half a radian of straight down
    centre.speed = FallSpeed;
    const int rt = RandomUpTo(62832);
    centre.scratch = static_cast<float>(rt) / 10000;  // the flower's turn
    centre.driftX = 0;
    centre.driftY = 0;

    // Every petal takes the centre's velocity as its drift, so the ring falls
    // as one.
    const float fallX = cosF(centre.angle) * FallSpeed;
    const float fallY = sinF(centre.angle) * FallSpeed;
    for (int k = 0; k < Petals; ++k) {
        const int i = b.findFreeBullet();
        if (i < 0) continue;
        EnemyBullet& e = b.bullets[i];
        const float theta = static_cast<float>(k) * 2 * Pi / Petals + centre.scratch;
        e.state = Normal;
        e.angle = theta;
        e.x = centre.x + PetalRing * cosF(theta);
        e.y = centre.y + PetalRing * sinF(theta);
        e.driftX = fallX;
        e.driftY = fallY;
        e.speed = 0;
        e.kind = Rain;
        e.colour = PetalColour;
        e.keepAge = PetalKeepAge;
        e.tag = PetalTag;
        e.age = 0;
        e.grazeLeft = 1;
    }

    centre.state = 0;
}

void burstScript(Battle& b) {
    const float gain = 0.015f * static_cast<float>(b.difficulty);
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state <= 0 || e.tag < 0) continue;
        if (e.age >= BurstAge && e.age < BurstAge + BurstFrames) {
            e.speed = e.speed + 0.06f + gain;
            e.driftX = e.driftX / DriftDecay;
            e.driftY = e.driftY / DriftDecay;
        } else if (e.age == BurstAge + BurstFrames) {
            e.driftX = 0;
            e.driftY = 0;
        }
    }
}

}  // namespace

void Battle::pattern01(float, float) {
    const int t = phaseTimer;

    if (t == 0) applyPhaseRow(*this, 1);

    if (t % 120 == 0) moveBossRandomly(90);

    if (t % flowerInterval[difficulty] == 0) makeFlower(*this);

    burstScript(*this);

    moveBullets();
}

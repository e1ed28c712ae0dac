// Phase 10, a spell card of straight lines turning into curves: mirrored fans
// of fast grains that stop, wait and turn by an amount set by their place in
// the fan, and pairs of odama rings that stop and part at right angles. The
// rings come faster as the boss weakens or the clock runs down.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

// Everything this card fires is safe from the field edge for its first 600
// moves: grains that stop outside the field wait there and come back.
constexpr int KeepAge = 600;

// Ring bullets: which way a ring turns when it parts from its twin.
constexpr int FirstRing = 0;
constexpr int SecondRing = 1;

constexpr int GrainsPerFan = 8;
constexpr float GrainSpeed = 8;
constexpr float GrainLateSpeed = 5;
constexpr int GrainColour = 3;
constexpr float RingSpeed = 4;
constexpr float RingLateSpeed = 2;
constexpr int RingColour = 2;

// Ages (as the scripts see them, before this call's move).
constexpr int StopAge = 60;
constexpr int RingTurnAge = 70;
constexpr int GrainTurnAge = 90;

constexpr int Tubu = static_cast<int>(BulletKind::Tubu);

// By difficulty: the slowest ring period, and bullets per ring.
constexpr int ringPeriod[4] = {300, 180, 150, 120};
constexpr int ringWidth[4] = {12, 16, 18, 20};

// A grain's tag is its script and its turn: the inner grains turn hardest.
constexpr int grainTag(int i) { return (i + 1) * (i + 1) - i + 10; }

// A bullet from the boss; one that finds no free slot is skipped alone.
void spawnFromBoss(Battle& b, int state, float angle, float speed, int kind, int colour, int tag) {
    spawnBullet(b, state, b.bossX, b.bossY, angle, speed, kind, colour, KeepAge, tag);
}

// Two fans of eight, one to each side, each grain paired with its mirror
// image about the vertical through the boss.
void grainFans(Battle& b) {
    for (int i = 0; i < GrainsPerFan; ++i) {
        const float step = 0.2f * static_cast<float>(i);
        spawnFromBoss(b, Lasting, step - Pi / 5, GrainSpeed, Tubu, GrainColour, grainTag(i));
        spawnFromBoss(b, Lasting, -Pi * 4 / 5 - step, GrainSpeed, Tubu, GrainColour, -grainTag(i));
    }
}

// Frames between ring pairs: the full period while the boss is strong and
// time is long, half of it once either falls, a third near the end.
int ringInterval(const Battle& b) {
    const int p = ringPeriod[b.difficulty];
    const int h = b.bossHp;
    const int m = b.bossMaxHp;
    const int s = b.timeLeft;
    if (h <= m / 4 || s <= 20) return p / 3;
    if (h > 2 * m / 3 && s > 40) return p;
    return p / 2;
}

// Two rings over the same w directions, laid in opposite order, so that each
// direction holds a twin pair that parts later.
void ringPair(Battle& b) {
    const int w = ringWidth[b.difficulty];
    const float base = randomAngle();
    for (int k = 0; k < w; ++k) {
        const float angle = base - Pi * 2 * static_cast<float>(k) / static_cast<float>(w);
        spawnFromBoss(b, Normal, angle, RingSpeed, Odama, RingColour, FirstRing);
    }
    for (int k = 0; k < w; ++k) {
        const float angle = base + Pi * 2 * static_cast<float>(k) / static_cast<float>(w);
        spawnFromBoss(b, Normal, angle, RingSpeed, Odama, RingColour, SecondRing);
    }
    playOnce(b.shotSound1);
}

// Every record is looked at, free ones too: a free slot's course is written
// anew when it is next used, so touching it does no harm.
void scripts(Battle& b) {
    // Easier cards turn the grains a little less.
    const float turnDivisor = 1 + 0.01f * static_cast<float>(3 - b.difficulty);
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        const int a = e.age;
        if (e.tag == FirstRing || e.tag == SecondRing) {
            if (a == StopAge) e.speed = 0;
            if (a == RingTurnAge) {
                if (e.tag == FirstRing)
                    e.angle += Pi / 2;
                else
                    e.angle -= Pi / 2;
                e.speed = RingLateSpeed;
            }
        } else {
            if (a == StopAge) e.speed = 0;
            if (a == GrainTurnAge) {
                e.angle += Pi * 10 / static_cast<float>(e.tag) / turnDivisor;
                e.speed = GrainLateSpeed;
            }
        }
    }
}

}  // namespace

void Battle::pattern10(float, float) {
    const int t = phaseTimer;

    if (t == 0) applyPhaseRow(*this, 10);

    if (t % 120 == 0) moveBossRandomly(60);

    if (t % 5 == 0) grainFans(*this);

    if (t % ringInterval(*this) == 0) ringPair(*this);

    scripts(*this);

    moveBullets();
}

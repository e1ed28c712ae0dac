// Phase 4, the double death-butterfly card: twice every 720 frames the boss
// throws a burst of yosei bullets in random directions at random speeds.
// They brake hard, turn harmless-to-bombs to ordinary bullets, then curl
// away in one of two senses and speed up again, so the slow cloud peels
// apart in opposite spirals.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

// The two senses of the curl, held in the bullet's tag.
constexpr int CurlClockwise = 0;         // angle grows
constexpr int CurlCounterClockwise = 1;  // angle shrinks

// The whole slow cloud has to stay on the field while it brakes and turns.
constexpr int KeepAge = 600;

// Bullets per group, by difficulty.
constexpr int groupSize[4] = {100, 70, 100, 200};

struct Group {
    int colour;
    int tag;
};
// The first group of each burst flies on every difficulty, the second from
// Normal on, colours paired so the two senses read apart.
constexpr Group burst1[2] = {{0, CurlClockwise}, {6, CurlCounterClockwise}};
constexpr Group burst2[2] = {{2, CurlCounterClockwise}, {4, CurlClockwise}};

// m attempts; a bullet that finds no slot is left out and draws nothing.
void throwGroup(Battle& b, const Group& g, int m) {
    for (int k = 0; k < m; ++k) {
        int i = b.findFreeBullet();
        if (i < 0) continue;
        int rs = RandomUpTo(600);
        float speed = static_cast<float>(rs) / 100 + 1.5f;
        float angle = randomAngle();
        writeBullet(b.bullets[i], Lasting, b.bossX, b.bossY, angle, speed, Yosei, g.colour, KeepAge, g.tag);
    }
}

void burst(Battle& b, const Group (&groups)[2]) {
    const int m = groupSize[b.difficulty];
    throwGroup(b, groups[0], m);
    if (b.difficulty >= static_cast<int>(Difficulty::Normal)) throwGroup(b, groups[1], m);
    playOnce(b.shotSound1);
}

// Brake for 30 frames, become an ordinary bullet at 120, curl for 90 frames
// from 180 and pick up speed over the last 60 of them.
void curlScript(Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state < 1) continue;
        if (e.tag != CurlClockwise && e.tag != CurlCounterClockwise) continue;
        const int a = e.age;
        if (a >= 90 && a <= 119) {
            e.speed = e.speed - 0.22f;
            if (e.speed < 0) e.speed = 0;
        }
        if (a == 120) e.state = Normal;
        if (a >= 180 && a <= 269) e.angle = e.tag == CurlClockwise ? e.angle + Pi / 100 : e.angle - Pi / 100;
        if (a >= 210 && a <= 269) e.speed = e.speed + 0.05f;
    }
}

}  // namespace

void Battle::pattern04(float, float) {
    const int t = phaseTimer;

    if (t == 0) {
        applyPhaseRow(*this, 4);
        // The first burst leaves from the top centre, wherever the entry left us.
        bossX = 336;
        bossY = 150;
    }

    if (t % 300 == 210) moveBossRandomly(60);

    if (t % 720 == 0) burst(*this, burst1);
    if (t % 720 == 360) burst(*this, burst2);

    curlScript(*this);

    moveBullets();
}

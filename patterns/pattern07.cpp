// Phase 7, a plain attack: the boss stands still and parks rings of talismans
// in mirrored pairs beside itself. Each talisman sits on a circle of radius 80
// facing its centre, waits until its age reaches its keepAge, then flies
// through the centre and out the far side. Below half hit points every
// launched talisman curls for a second, the two rings of a pair in opposite
// senses.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr float RingRadius = 80;
constexpr float LaunchSpeed = 4;

// A curl is marked by keepAge counting up from CurlStart; it turns while
// keepAge is CurlLast or less.
constexpr int CurlStart = 600;
constexpr int CurlLast = 659;
constexpr float CurlTurn = 0.05f;
// Tag 0 curls clockwise on screen (the angle grows), any other tag the other way.
constexpr int CurlClockwise = 0;

// The right ring's centre relative to the boss; the left ring mirrors x.
struct Place {
    float dx, dy;
};
constexpr Place places[4] = {{100, -50}, {200, 0}, {300, 50}, {150, 100}};

// By difficulty.
constexpr int ringSize[4] = {16, 24, 28, 36};
constexpr int placeCount[4] = {3, 3, 4, 4};
constexpr int scheduledKeepAge[4] = {210, 210, 240, 240};

// The opening staggers its launches half a second apart.
constexpr int OpeningKeepAge = 120;
constexpr int OpeningStagger = 30;
constexpr int ScheduleEvery = 30;

// One talisman on the circle around (cx, cy), pointing through the centre.
void parkTalisman(Battle& b, float cx, float cy, float angle, int colour, int keepAge, int tag) {
    const float x = cx - RingRadius * cosF(angle);
    const float y = cy - RingRadius * sinF(angle);
    spawnBullet(b, Lasting, x, y, angle, 0, Ofuda, colour, keepAge, tag);
}

// A ring on the right of the boss and its mirror image on the left, bullet by
// bullet; the pair shares one random turn. The colour follows the place.
void parkPair(Battle& b, int g, int keepAge) {
    const int n = ringSize[b.difficulty];
    const Place& p = places[g];
    const int colour = 2 * g;
    const int rightTag = g % 2;
    const int leftTag = 1 - g % 2;
    const float beta = randomAngle();
    for (int k = 0; k < n; ++k) {
        const float theta = Pi * 2 / static_cast<float>(n) * static_cast<float>(k) + beta;
        parkTalisman(b, b.bossX + p.dx, b.bossY + p.dy, theta, colour, keepAge, rightTag);
        parkTalisman(b, b.bossX - p.dx, b.bossY + p.dy, Pi - theta, colour, keepAge, leftTag);
    }
}

// A talisman leaves when its age reaches its keepAge; below half hit points it
// is marked to curl, and a curling talisman turns a little every frame.
void launchAndCurl(Battle& b) {
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state <= 0) continue;
        if (e.age == e.keepAge) {
            e.state = Normal;
            e.speed = LaunchSpeed;
            if (b.bossHp < b.bossMaxHp / 2) e.keepAge = CurlStart;
        }
        if (e.keepAge >= CurlStart && e.keepAge <= CurlLast) {
            if (e.tag == CurlClockwise)
                e.angle = e.angle + CurlTurn;
            else
                e.angle = e.angle - CurlTurn;
            e.keepAge += 1;
        }
    }
}

}  // namespace

void Battle::pattern07(float, float) {
    // The place of the next scheduled pair; every phase start begins again at 0.
    static int nextGroup = 0;

    const int t = phaseTimer;
    const int groups = placeCount[difficulty];

    if (t == 0) {
        applyPhaseRow(*this, 7);
        nextGroup = 0;
    }

    if (t == 0) {
        for (int g = 0; g < groups; ++g) parkPair(*this, g, OpeningKeepAge + OpeningStagger * g);
        playOnce(shotSound1);
    }

    // Quiet: only the opening is heard.
    if (t % ScheduleEvery == 0) {
        parkPair(*this, nextGroup, scheduledKeepAge[difficulty]);
        nextGroup = (nextGroup + 1) % groups;
    }

    launchAndCurl(*this);

    moveBullets();
}

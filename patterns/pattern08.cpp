// Phase 8, "sealed sea" card: the boss stands still and throws eight stacked
// fans of talismans every eight frames; each stack opens into a spray at ages
// 45 and 75. Later the fan directions swing, and on the harder levels a
// turning spoke stream that brakes, waits and sets off again as barriers
// joins in, with slow tama in random directions on Hard and Lunatic.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int KeepAge = 10;
// Fan talismans carry their place in the fan (0 and up) as their tag.
constexpr int StreamTag = -1;
constexpr int TamaTag = -10;

// By difficulty.
constexpr int fanSize[4] = {5, 5, 7, 7};
constexpr int middleTag[4] = {2, 2, 3, 3};
constexpr float splitDivisor[4] = {3.12f, 3.12f, 3.05f, 3.05f};
constexpr int streamWays[4] = {0, 3, 4, 6};
constexpr float restartSpeed[4] = {2, 2, 2, 3.5f};
constexpr int tamaCount[4] = {0, 0, 1, 2};

constexpr int SwingFrom = 300;
constexpr int LateFrom = 600;

// A bullet that finds no free slot is skipped alone.
void spawnFromBoss(Battle& b, float angle, float speed, int kind, int colour, int tag) {
    spawnBullet(b, Normal, b.bossX, b.bossY, angle, speed, kind, colour, KeepAge, tag);
}

// Zero until the swing begins, then a cosine swing of pi/8 either way over
// 1200 frames, starting from zero without a jump.
float swing(int t) {
    if (t < SwingFrom) return 0;
    float phase = static_cast<float>(t) * Pi / 600;
    return cosF(phase) * Pi / 8;
}

// Eight stacks, each of a whole fan's talismans on one spot, tagged by place.
void fans(Battle& b, float s) {
    const int n = fanSize[b.difficulty];
    for (int g = 0; g < 8; ++g) {
        for (int j = 0; j < n; ++j) {
            spawnFromBoss(b, static_cast<float>(g) * Pi / 4 + Pi / 8 + s, 5, Ofuda, 1, j);
        }
    }
    playOnce(b.shotSound1);
}

// Spokes turning by a little over 0.04 radians a frame.
void stream(Battle& b, int t) {
    const int w = streamWays[b.difficulty];
    for (int i = 0; i < w; ++i) {
        float angle = Pi * 2 * static_cast<float>(i) / static_cast<float>(w) + static_cast<float>(t) * 4.141593f / 100;
        spawnFromBoss(b, angle, 4, Small, 7, StreamTag);
    }
}

// A tama takes the first free slot; with none free there is nothing to aim,
// so no angle is drawn.
void tama(Battle& b) {
    for (int k = 0; k < tamaCount[b.difficulty]; ++k) {
        int i = b.findFreeBullet();
        if (i < 0) continue;
        float angle = randomAngle();
        writeBullet(b.bullets[i], Normal, b.bossX, b.bossY, angle, 2, Tama, 4, KeepAge, TamaTag);
    }
}

// Fans open outward around their middle talisman at ages 45 and 75; stream
// bullets brake to a stop, wait, and leave again as barriers.
void scripts(Battle& b) {
    const int c = middleTag[b.difficulty];
    const float divisor = splitDivisor[b.difficulty];
    const float restart = restartSpeed[b.difficulty];
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state != Normal) continue;
        const int a = e.age;
        if (e.tag >= 0) {
            if (a == 45 || a == 75) e.angle = e.angle + static_cast<float>(e.tag - c) * Pi / divisor;
        } else if (e.tag == StreamTag) {
            if (a >= 45 && a <= 89) e.speed = e.speed - 0.08f;
            if (a == 90) e.speed = 0;
            if (a == 150) {
                e.speed = restart;
                e.kind = Barrier;
            }
        }
    }
}

}  // namespace

void Battle::pattern08(float, float) {
    if (state == static_cast<int>(BattleState::Idle)) {
        applyPhaseRow(*this, 8);
        phaseTimer = 0;
    }
    const int t = phaseTimer;

    const float s = swing(t);
    if (t % 8 == 0) fans(*this, s);
    if (t >= LateFrom && difficulty >= static_cast<int>(Difficulty::Normal) && t % 3 == 0) stream(*this, t);
    if (t >= LateFrom && difficulty >= static_cast<int>(Difficulty::Hard) && t % 20 == 0) tama(*this);

    scripts(*this);

    moveBullets();
}

// Phase 11, a plain attack: one shikigami (two on Hard and Lunatic, the
// second mirrored) flies a figure-eight over the upper field, and every half
// second the boss and each shikigami let go a ring, all in one rotation and
// one colour, the colour stepping on with every volley.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

// Ring bullets leave the field freely after their tenth move.
constexpr int KeepAge = 10;
constexpr int NoScript = 0;
constexpr float RingSpeed = 3;
constexpr int VolleyPeriod = 30;
constexpr int ColourCount = 8;

// Where the figure-eight is centred, and how far it reaches either way.
constexpr float CentreX = 336;
constexpr float CentreY = 150;
constexpr float ReachX = 300;
constexpr float ReachY = 100;

// Bullets per ring, by difficulty.
constexpr int ringWidth[4] = {20, 32, 32, 48};

bool twoShikigami(const Battle& b) { return b.difficulty >= static_cast<int>(Difficulty::Hard); }

// A slot that names a shikigami of the store (a full store leaves -1).
bool validSlot(int slot) { return slot >= 0 && slot < Battle::ShikigamiCapacity; }

// Takes the first free slot for a shikigami at the centre of the path, or
// gives -1 and makes nothing when the store is full.
int makeShikigami(Battle& b) {
    const int i = b.findFreeShikigami();
    if (i < 0) return -1;
    Shikigami& s = b.shikigami[i];
    s.state = 1;  // drawn plain; neither shootable nor harmful
    s.x = CentreX;
    s.y = CentreY;
    s.driftX = 0;
    s.driftY = 0;
    s.angle = 0;
    s.speed = 0;
    s.age = 0;
    return i;
}

// One ring bullet; one that finds no free slot is skipped alone.
void spawnRingBullet(Battle& b, float x, float y, float angle, int kind, int colour) {
    spawnBullet(b, Normal, x, y, angle, RingSpeed, kind, colour, KeepAge, NoScript);
}

// The rings are laid direction by direction: the boss's bullet, then each
// shikigami's, before the next direction.
void rings(Battle& b, int t, int firstSlot, int secondSlot) {
    const int w = ringWidth[b.difficulty];
    const float base = randomAngle();
    const int colour = (t / VolleyPeriod) % ColourCount;
    const bool fromFirst = validSlot(firstSlot);
    const bool fromSecond = twoShikigami(b) && validSlot(secondSlot);
    for (int k = 0; k < w; ++k) {
        const float angle = Pi * 2 / static_cast<float>(w) * static_cast<float>(k) + base;
        spawnRingBullet(b, b.bossX, b.bossY, angle, Small, colour);
        if (fromFirst) {
            const Shikigami& s = b.shikigami[firstSlot];
            spawnRingBullet(b, s.x, s.y, angle, Barrier, colour);
        }
        if (fromSecond) {
            const Shikigami& s = b.shikigami[secondSlot];
            spawnRingBullet(b, s.x, s.y, angle, Barrier, colour);
        }
    }
    playOnce(b.shotSound1);
}

// Places a live shikigami on the figure-eight for frame t; `side` +1 sets off
// to the right, -1 is the mirror image. Each spins the way it sets off.
void fly(Battle& b, int slot, int t, float side) {
    if (!validSlot(slot)) return;
    Shikigami& s = b.shikigami[slot];
    if (s.state <= 0) return;
    const float ft = static_cast<float>(t);
    s.x = CentreX + side * ReachX * sinF(ft * Pi / 240);
    s.y = CentreY + ReachY * sinF(ft * Pi / 120);
    s.angle += side * (Pi / 30);
}

}  // namespace

void Battle::pattern11(float, float) {
    // The shikigami's slots, kept from call to call and from game to game.
    static int firstSlot = 0;
    static int secondSlot = 1;

    if (state == static_cast<int>(BattleState::Idle)) {
        applyPhaseRow(*this, 11);
        phaseTimer = 0;
    }
    const int t = phaseTimer;

    if (t % 120 == 0 && t >= 120) moveBossRandomly(90);

    if (t == 0) {
        firstSlot = makeShikigami(*this);
        if (twoShikigami(*this)) secondSlot = makeShikigami(*this);
    }

    if (t % VolleyPeriod == 0) rings(*this, t, firstSlot, secondSlot);

    fly(*this, firstSlot, t, +1);
    fly(*this, secondSlot, t, -1);

    moveBullets();
}

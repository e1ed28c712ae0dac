// Phase 14, the compass card: eight bodiless needles swing out from above
// the boss in mirrored pairs, each trailing a fast stream; then two fans of
// mines are laid below the boss, and from frame 600 big bouncing odamas roam
// the field and set off every mine they touch.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int Kome = static_cast<int>(BulletKind::Kome);
constexpr int Bkumaibo = static_cast<int>(BulletKind::Bkumaibo);

// A mine: drawn plain, shootable and harmful on contact.
constexpr int MineState = 11;
// An odama's tag starts here and drops by one at each bounce; anything at or
// below it is an odama.
constexpr int OdamaTag = -10;
// The last tag that may still bounce: three bounces in all.
constexpr int LastBouncingTag = -12;
constexpr int MineBulletTag = -1;

// The needles' final turn grows by this much with each pair.
constexpr float NeedleStep = 0.7603982f;
constexpr int NeedleSweepFrames = 240;
// The needles stream until this age and are gone at it.
constexpr int NeedleLife = 360;
constexpr float NeedleReach = 60;

constexpr int MinesLaidAt = 450;
constexpr int OdamaFrom = 600;
// Frames a mine rests after it bursts.
constexpr int MineRest = 30;
// Bullets in one mine burst, by difficulty.
constexpr int burstSize[4] = {5, 9, 13, 18};

// The walls an odama bounces off lie beyond the field's own edges.
constexpr float LeftWall = 0;
constexpr float RightWall = 672;

float tenths(int r) { return static_cast<float>(r) / 10; }

void playShot(const Battle& b) { playOnce(b.shotSound1); }

// One needle: no body, harmless, hung 60 pixels above the boss and eased
// from straight up through `total` over 240 frames, its root circling the boss.
void hangNeedle(Battle& b, int tag, float total) {
    int i = b.findFreeLaser();
    if (i < 0) return;
    Laser& l = b.lasers[i];
    l.state = 1;
    l.age = 0;
    l.part = 0;
    l.colour = 0;
    l.tag = tag;
    l.halfWidth = 0;
    l.angle = -Pi / 2;
    l.length = 800;
    l.solidity = 0;
    l.rootX = b.bossX + NeedleReach * cosF(-Pi / 2);
    l.rootY = b.bossY + NeedleReach * sinF(-Pi / 2);
    l.sweeping = 1;
    l.pivotX = b.bossX;
    l.pivotY = b.bossY;
    l.baseX = l.rootX;
    l.baseY = l.rootY;
    l.sweepStart = -Pi / 2;
    l.sweepFrames = static_cast<float>(NeedleSweepFrames);
    l.sweepTotal = total;
}

// Four mirrored pairs; the first needle of pairs 1 to 3 voices the streams.
void hangNeedles(Battle& b) {
    for (int k = 0; k < 4; ++k) {
        float turn = static_cast<float>(k + 1) * NeedleStep;
        hangNeedle(b, k >= 1 ? 1 : 0, +turn);
        hangNeedle(b, 0, -turn);
    }
}

void layMine(Shikigami& s, float x, float y) {
    s.state = MineState;
    s.x = x;
    s.y = y;
    s.driftX = 0;
    s.driftY = 0;
    s.angle = -Pi / 2;
    s.speed = 0;
    s.radius = 30;
    s.age = 0;
    s.tagA = 0;
    s.tagB = 0;
    s.cooldown = 0;
    s.hp = 3000;
}

// Two mirrored fans of columns, five mines deep near the boss and eight
// further out, each column lower than the last. A mine that finds no slot
// draws no numbers.
void layMines(Battle& b) {
    for (int c = 0; c < 5; ++c) {
        const int rows = c < 3 ? 5 : 8;
        const float fc = static_cast<float>(c);
        for (int r = 0; r < rows; ++r) {
            const float fr = static_cast<float>(r);
            int right = b.findFreeShikigami();
            if (right >= 0) {
                int rx = RandomUpTo(100);
                float x = 336 + 25 + 60 * fc + tenths(rx);
                int ry = RandomUpTo(200);
                float y = 150 + 60 * fr + 20 * fc + tenths(ry);
                layMine(b.shikigami[right], x, y);
            }
            int left = b.findFreeShikigami();
            if (left >= 0) {
                int lx = RandomUpTo(100);
                float x = 336 - 60 * fc - 25 - tenths(lx);
                int ly = RandomUpTo(200);
                float y = 150 + 60 * fr + 20 * fc + tenths(ly);
                layMine(b.shikigami[left], x, y);
            }
        }
    }
}

// One odama aimed at the player or 45 degrees to either side in turn. The
// volley counts, and sounds, even when the store is full.
void odamaVolley(Battle& b, int odamaSlot[6], int& volleyCount, float px, float py) {
    int slot = -1;
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        if (b.bullets[i].state == 0) {
            slot = i;
            break;
        }
    }
    if (slot >= 0) {
        float aim = aimFrom(b.bossX, b.bossY, px, py);
        const int turn = volleyCount % 3;
        if (turn == 1) aim = aim + Pi / 4;
        if (turn == 2) aim = aim - Pi / 4;
        writeBullet(b.bullets[slot], Lasting, b.bossX, b.bossY, aim, 4, Odama, 5, 180, OdamaTag);
        odamaSlot[volleyCount % 6] = slot;
    }
    playShot(b);
    volleyCount += 1;
}

void coolMines(Battle& b) {
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) {
        if (b.shikigami[i].cooldown > 0) b.shikigami[i].cooldown -= 1;
    }
}

// Each needle sprays along its bearing of the last update every third frame
// of its life and is freed at 360.
void needleStreams(Battle& b) {
    for (int i = 0; i < Battle::LaserCapacity; ++i) {
        Laser& l = b.lasers[i];
        if (l.state <= 0) continue;
        const int a = l.age;
        if (a < NeedleLife && a % 3 == 0) {
            spawnBullet(b, Normal, b.bossX, b.bossY, l.angle, 10, Bkumaibo, 0, 180, i);
            if (l.tag == 1) playShot(b);
        }
        if (a == NeedleLife) l.state = 0;
    }
}

// A ring of small random grains, then a rest. The rest comes even when no
// grain found a slot.
void burstMine(Battle& b, const Shikigami& m) {
    const int count = burstSize[b.difficulty];
    for (int k = 0; k < count; ++k) {
        int s = b.findFreeBullet();
        if (s < 0) continue;
        float angle = randomAngle();
        int colour = RandomUpTo(7);
        writeBullet(b.bullets[s], Normal, m.x, m.y, angle, 1.5f, Kome, colour, 0, MineBulletTag);
    }
    playShot(b);
}

// Bounce off the side walls (three times at most), then set off every mine
// within reach that is not resting. Positions are those before this frame's
// move.
void odamaScript(Battle& b, EnemyBullet& o) {
    if ((o.x < LeftWall || o.x > RightWall) && o.tag >= LastBouncingTag) {
        o.angle = Pi - o.angle;
        o.tag -= 1;
    }
    const float reach = b.hitRadius[o.kind];
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) {
        Shikigami& m = b.shikigami[i];
        if (m.state != MineState || m.cooldown != 0) continue;
        const float dx = m.x - o.x;
        const float dy = m.y - o.y;
        const float r = reach + m.radius;
        if (dx * dx + dy * dy < r * r) {
            m.cooldown = MineRest;
            burstMine(b, m);
        }
    }
}

}  // namespace

void Battle::pattern14(float px, float py) {
    static int volleyCount = 0;
    // The slots of the last six odamas. Never cleared: an entry this battle
    // has not yet written still names an old slot, and acts only if that
    // slot now holds an odama.
    static int odamaSlot[6] = {0, 0, 0, 0, 0, 0};

    const int t = phaseTimer;

    if (t == 0) {
        applyPhaseRow(*this, 14);
        volleyCount = 0;
    }

    if (t >= OdamaFrom && t % 120 == 0) moveBossRandomly(60);

    if (t == 0) hangNeedles(*this);

    if (t == MinesLaidAt) layMines(*this);

    const int volleyEvery = difficulty == static_cast<int>(Difficulty::Lunatic) ? 150 : 200;
    if (t >= OdamaFrom && t % volleyEvery == 0) odamaVolley(*this, odamaSlot, volleyCount, px, py);

    coolMines(*this);
    needleStreams(*this);

    for (int e = 0; e < 6; ++e) {
        EnemyBullet& o = bullets[odamaSlot[e]];
        if (o.state > 0 && o.tag <= OdamaTag) odamaScript(*this, o);
    }

    updateLasersEased();
    moveBullets();
}

// Phase 0, the opening spell card: four shikigami hang warning lines that
// turn into lasers and rise with the boss, then become emitters of barrier
// fans that sweep to and fro; aimed big bullets and fans come from near the
// boss, and on Hard and Lunatic spiralling streams join late in the card.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

// Every bullet of the card is safe from the field edge for its first 100 moves.
constexpr int KeepAge = 100;
// None of this card's bullets run a script.
constexpr int NoScript = -1;
// The lasers hung from the shikigami.
constexpr int HangingLaser = 1;

// The four emitters, in the order they are served. x is before the side
// offset; `yHigh` is where they stand after the rise, 210 pixels above where
// the shikigami first appear.
struct Emitter {
    float x;
    float yHigh;
    float side;   // +1 left pair (x + o), -1 right pair (x - o)
    float sweep;  // sign of the late fans' sweep
};
constexpr Emitter emitters[4] = {
    {206, 100, +1, +1},
    {116, 250, +1, -1},
    {466, 100, -1, -1},
    {556, 250, -1, +1},
};
constexpr float RiseHeight = 210;

// On Easy the emitters stand 10 pixels farther out.
float sideOffset(int difficulty) { return difficulty == static_cast<int>(Difficulty::Easy) ? -10.0f : 0.0f; }

float emitterX(const Emitter& e, float offset) { return e.x + e.side * offset; }

// Every bullet of the card gets the same edge grace and no script; one
// that finds no free slot is skipped alone.
void spawn(Battle& b, int state, float x, float y, float angle, float speed, int kind, int colour) {
    spawnBullet(b, state, x, y, angle, speed, kind, colour, KeepAge, NoScript);
}

void placeShikigami(Battle& b, float offset) {
    for (const Emitter& e : emitters) {
        int i = b.findFreeShikigami();
        if (i < 0) continue;
        Shikigami& s = b.shikigami[i];
        s.state = 1;
        s.x = emitterX(e, offset);
        s.y = e.yHigh + RiseHeight;
        s.driftX = 0;
        s.driftY = 0;
        s.angle = -Pi / 2;
        s.speed = 0;
        s.age = 0;
    }
}

void hangWarningLines(Battle& b, float offset) {
    for (const Emitter& e : emitters) {
        int i = b.findFreeLaser();
        if (i < 0) continue;
        Laser& l = b.lasers[i];
        l.state = 1;
        l.age = 0;
        l.part = 0;
        l.colour = 1;
        l.tag = HangingLaser;
        l.halfWidth = 5;
        l.angle = Pi / 2;
        l.length = 1000;
        l.solidity = 0;
        l.rootX = emitterX(e, offset);
        l.rootY = e.yHigh + RiseHeight;
        l.sweeping = 0;
        l.sweepFrames = 10;
        l.sweepStart = Pi / 2;
        l.sweepTotal = 0;
    }
}

// A pair of Lasting barriers per emitter, opened by `spread` either side of
// straight up.
void openingFans(Battle& b, float offset, float spread) {
    for (const Emitter& e : emitters) {
        float x = emitterX(e, offset);
        spawn(b, Lasting, x, e.yHigh, -Pi / 2 + spread, 8, Barrier, 1);
        spawn(b, Lasting, x, e.yHigh, -Pi / 2 - spread, 8, Barrier, 1);
    }
    playOnce(b.shotSound1);
}

// The late fans: the opened pair turned by the sweep, each wing followed by a
// harmful barrier dropped straight down (so two coincide per emitter).
void sweepingFans(Battle& b, float offset, float s) {
    for (const Emitter& e : emitters) {
        float x = emitterX(e, offset);
        float turn = e.sweep * s;
        spawn(b, Lasting, x, e.yHigh, turn - Pi / 2 + Pi * 2 / 3, 8, Barrier, 1);
        spawn(b, Normal, x, e.yHigh, turn + Pi / 2, 8, Barrier, 1);
        spawn(b, Lasting, x, e.yHigh, turn - Pi / 2 - Pi * 2 / 3, 8, Barrier, 1);
        spawn(b, Normal, x, e.yHigh, turn + Pi / 2, 8, Barrier, 1);
    }
    playOnce(b.shotSound1);
}

// Only a free slot earns a big bullet its place: a full store draws nothing.
void bigAimedBullet(Battle& b, float px, float py) {
    int i = b.findFreeBullet();
    if (i < 0) return;
    int rx = RandomUpTo(4000);
    float x = b.bossX + static_cast<float>(rx) / 10 - 200;
    int ry = RandomUpTo(1000);
    float y = b.bossY - static_cast<float>(ry) / 10;
    writeBullet(b.bullets[i], Normal, x, y, aimFrom(x, y, px, py), 2, Odama, 6, KeepAge, NoScript);
}

void aimedFanOfSeven(Battle& b, float px, float py) {
    int a = RandomUpTo(4000);
    int c = RandomUpTo(1000);
    float x = b.bossX + static_cast<float>(a) / 10 - 200;
    float y = b.bossY - static_cast<float>(c) / 10;
    float aim = aimFrom(x, y, px, py);
    for (int i = 0; i < 7; ++i) {
        float angle = aim + static_cast<float>(i - 3) * Pi / 16;
        spawn(b, Normal, x, y, angle, 3.5f, Tama, 4);
    }
    playOnce(b.shotSound2);
}

// `count` yosei bullets from one place, faster one after another.
void stream(Battle& b, float x, float y, float angle, int count) {
    for (int k = 0; k < count; ++k) {
        spawn(b, Normal, x, y, angle, 2.5f + 0.6f * static_cast<float>(k), Yosei, 0);
    }
}

// The late streams turn without bound from straight down, the upper pair by
// almost half a turn and the lower pair (Lunatic) by almost three quarters
// every 150 frames.
void lateStreams(Battle& b, int tau) {
    float ft = static_cast<float>(tau);
    float upper = ft * (Pi - 0.1f) / 150;
    stream(b, 206, 100, Pi / 2 - upper, b.difficulty + 1);
    stream(b, 466, 100, Pi / 2 + upper, b.difficulty + 1);
    if (b.difficulty == static_cast<int>(Difficulty::Lunatic)) {
        float lower = ft * (Pi * 3 / 2 - 0.1f) / 150;
        stream(b, 116, 250, Pi / 2 + lower, 4);
        stream(b, 556, 250, Pi / 2 - lower, 4);
    }
}

// The shikigami rise with the boss for 120 frames from their 180th.
void shikigamiDrift(Battle& b) {
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) {
        Shikigami& s = b.shikigami[i];
        if (s.state <= 0) continue;
        s.driftY = (s.age >= 180 && s.age <= 299) ? -1.75f : 0.0f;
    }
}

// Warning line -> laser at 50; its root rises with its shikigami from 60; it
// narrows from 180 and is gone at 240.
void laserScript(Battle& b) {
    for (int i = 0; i < Battle::LaserCapacity; ++i) {
        Laser& l = b.lasers[i];
        if (l.state <= 0 || l.tag != HangingLaser) continue;
        if (l.age == 50) {
            l.halfWidth = 80;
            l.solidity = 0.5f;
        }
        if (l.age >= 60 && l.age <= 179) l.rootY -= 1.75f;
        if (l.age >= 180 && l.age <= 239) l.halfWidth -= 0.8333333f;
        if (l.age == 240) l.state = 0;
    }
}

void moveShikigami(Battle& b) {
    for (int i = 0; i < Battle::ShikigamiCapacity; ++i) {
        Shikigami& s = b.shikigami[i];
        if (s.state <= 0) continue;
        s.x = s.x + cosF(s.angle) * s.speed + s.driftX;
        s.y = s.y + sinF(s.angle) * s.speed + s.driftY;
        s.age += 1;
        if (s.x < -200 || s.x > 872 || s.y < -200 || s.y > 920) s.state = 0;
    }
}

}  // namespace

void Battle::pattern00(float px, float py) {
    // The late fans' sweep carries on from one battle into the next.
    static float sweep = 0;
    static bool sweepFalling = false;
    static int lateStart = 0;  // taken anew on every first call

    const int t = phaseTimer;
    const float o = sideOffset(difficulty);

    if (t == 0) applyPhaseRow(*this, 0);

    if (t == 0) {
        moveBossTo(336, 360, 60);
        lateStart = -1;
        placeShikigami(*this, o);
    } else if (t == 120) {
        hangWarningLines(*this, o);
        playOnce(laserSound);
    } else if (t == 180) {
        moveBossTo(336, 150, 120);
    } else if (t >= 300 && t < 420) {
        if (t % 5 == 0) openingFans(*this, o, static_cast<float>(t - 300) * (Pi * 2 / 3) / 120);
    } else if (t >= 420 && t < 450) {
        if (t % 5 == 0) openingFans(*this, o, Pi * 2 / 3);
    } else if (t >= 450) {
        if (!sweepFalling) {
            sweep = sweep + 0.003f;
            if (sweep > Pi * 2 / 15) sweepFalling = true;
        } else {
            sweep = sweep - 0.003f;
            if (sweep < -Pi / 30) sweepFalling = false;
        }
        if (t % 5 == 0) sweepingFans(*this, o, sweep);
        if (t % 180 == 0) bigAimedBullet(*this, px, py);
        if (difficulty >= static_cast<int>(Difficulty::Normal) && t % 60 == 0) aimedFanOfSeven(*this, px, py);
    }

    if (difficulty >= static_cast<int>(Difficulty::Hard) && (timeLeft <= 30 || bossHp <= bossMaxHp / 2)) {
        if (lateStart < 0) lateStart = t;
        if (t % 10 == 0) lateStreams(*this, t - lateStart);
    }

    shikigamiDrift(*this);
    laserScript(*this);
    moveShikigami(*this);

    updateLasers();
    moveBullets();
}

// Phase 6, the typhoon's-eye card: the boss lobs slow big bullets at the
// player (on Lunatic a pair to either side of her), and once each is a second
// old it sprays small rings of talismans every 10 frames, each ring turned a
// little further, until it drifts out past the edge of the field.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "patterns/PatternKit.h"
#include "platform/platform.h"

namespace {

using namespace pattern_kit;

constexpr int EmitterSlots = 8;
constexpr int NoEmitter = -1;

// Both the emitters and their rings may leave the field as soon as they like.
constexpr int KeepAge = 10;
// The rings carry no script.
constexpr int PlainRing = 0;

// An emitter holds its fire for its first second.
constexpr int SprayAge = 60;
constexpr int SprayEvery = 10;

// By difficulty: frames between launches and talismans per ring.
constexpr int launchPeriod[4] = {360, 240, 180, 150};
constexpr int ringSize[4] = {3, 4, 5, 5};

// An emitter sprays only while it is inside this box, a little larger than
// the field.
bool insideSprayBox(float x, float y) { return -10 < x && x < 682 && -10 < y && y < 730; }

void launchEmitter(Battle& b, int (&slots)[EmitterSlots], float angle) {
    int i = b.findFreeBullet();
    if (i < 0) return;
    // Each emitter turns all its rings by an extra angle of its own.
    const int own = RandomUpTo(62831);
    writeBullet(b.bullets[i], Lasting, b.bossX, b.bossY, angle, 2, Odama, 3, KeepAge, own);
    // With every slot taken the emitter flies on unfollowed and never sprays.
    for (int& s : slots) {
        if (s < 0) {
            s = i;
            break;
        }
    }
}

void launch(Battle& b, int (&slots)[EmitterSlots], float px, float py) {
    const float aim = aimFrom(b.bossX, b.bossY, px, py);
    if (b.difficulty == static_cast<int>(Difficulty::Lunatic)) {
        launchEmitter(b, slots, aim + Pi / 4);
        launchEmitter(b, slots, aim - Pi / 4);
    } else {
        launchEmitter(b, slots, aim);
    }
    playOnce(b.shotSound2);
}

void spray(Battle& b, const EnemyBullet& emitter, int t) {
    const int w = ringSize[b.difficulty];
    const float x = emitter.x;
    const float y = emitter.y;
    const float turn = static_cast<float>(t) / 37;
    const float own = static_cast<float>(emitter.tag) / 10000;
    for (int k = 0; k < w; ++k) {
        int i = b.findFreeBullet();
        if (i < 0) continue;
        int colour = RandomUpTo(7);
        const float angle = Pi * 2 * static_cast<float>(k) / static_cast<float>(w) + turn + own;
        writeBullet(b.bullets[i], Normal, x, y, angle, 4, Ofuda, colour, KeepAge, PlainRing);
    }
    playOnce(b.shotSound1);
}

}  // namespace

void Battle::pattern06(float px, float py) {
    // Bullet indices of the emitters being followed; -1 for none. Emptied
    // at the start of the phase, before anything reads it.
    static int emitterSlot[EmitterSlots] = {};

    const int t = phaseTimer;

    if (t == 0) {
        applyPhaseRow(*this, 6);
        for (int& s : emitterSlot) s = NoEmitter;
    }

    if (t >= 120 && t % 120 == 0) moveBossRandomly(90);

    if (t % launchPeriod[difficulty] == 0) launch(*this, emitterSlot, px, py);

    for (int& s : emitterSlot) {
        if (s < 0) continue;
        const EnemyBullet& e = bullets[s];
        if (e.state != Lasting || e.age < SprayAge || t % SprayEvery != 0) continue;
        if (insideSprayBox(e.x, e.y)) {
            spray(*this, e, t);
        } else {
            // Out past the edge it flies on as a plain bullet.
            s = NoEmitter;
        }
    }

    moveBullets();
}

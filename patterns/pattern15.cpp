// Phase 15, the final spell card: a survival card cut into segments of 900
// frames. The first segment always runs sub-pattern 1; each later one runs a
// middle sub-pattern (2..9) never seen before in this card, until the last
// fifteen seconds, which belong to sub-pattern 10. One shared script stops
// every attack bullet at age 60 and relaunches it at the age in its tag, with
// the launch step of whichever sub-pattern is running at that moment.
#include "patterns/pattern15.h"

#include "battle/PhaseTable.h"
#include "platform/platform.h"

namespace finale {

namespace {

constexpr int Lasting = static_cast<int>(BulletState::Lasting);

constexpr int FinalPhase = 15;
constexpr int FirstSubPattern = 1;
constexpr int LastSubPattern = 10;
constexpr int FirstMiddle = 2;
constexpr int LastMiddle = 9;
// The last sub-pattern takes over when this many seconds are left.
constexpr int LastSegmentSeconds = 15;

// Attack bullets stand still from this age until their launch.
constexpr int StopAge = 60;
// A launch lasts this many frames after the launch age (31 steps in all).
constexpr int LaunchFrames = 30;
// The two sweeping sub-patterns bend their launches slightly anticlockwise.
constexpr float LaunchBend = 0.0001f;

void chooseNext(int* sequence, int& sequenceIndex, int timeLeft) {
    sequenceIndex += 1;
    if (timeLeft == LastSegmentSeconds) {
        sequence[sequenceIndex] = LastSubPattern;
        return;
    }
    // The (r + 1)-th smallest middle sub-pattern not yet played.
    int r = RandomUpTo(8 - sequenceIndex);
    for (int m = FirstMiddle; m <= LastMiddle; ++m) {
        bool played = false;
        for (int k = 0; k < sequenceIndex; ++k) played = played || sequence[k] == m;
        if (played) continue;
        if (r == 0) {
            sequence[sequenceIndex] = m;
            return;
        }
        r -= 1;
    }
}

void launchScript(Battle& b, int running, int d) {
    const float step = launchStep(running, d);
    const bool bends = running == 1 || running == 2;
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = b.bullets[i];
        if (e.state < 1) continue;
        const int a = e.age;
        const int g = e.tag;
        if (a == StopAge && g >= 0) e.speed = 0;
        // In the last segment everything that comes of age turns dangerous,
        // the faint talismans above all.
        if (a == StopAge && running == LastSubPattern) {
            e.state = Lasting;
            continue;
        }
        if (g <= a && a <= g + LaunchFrames) {
            e.speed = e.speed + step;
            if (bends) e.angle = e.angle - LaunchBend;
        }
    }
}

}  // namespace

float launchStep(int n, int d) {
    const float fd = static_cast<float>(d);
    switch (n) {
    case 1:
        return 0.1f;
    case 2:
        return 0.075f;
    case 3:
    case 4:
        return 0.15f;
    case 5:
        return 0.09f + 0.01f * fd;
    case 6:
        return 0.03f + 0.004f * fd;
    case 7:
        return 0.05f;
    case 8:
        return 0.1f;
    case 9:
        return 0.04f;
    case 10:
        return 0.011f + 0.001f * fd;
    default:
        return 0;
    }
}

void runSubPattern(Battle& b, int n, int u, int d) {
    switch (n) {
    case 1:
        subPattern1(b, u, d);
        break;
    case 2:
        subPattern2(b, u, d);
        break;
    case 3:
        subPattern3(b, u, d);
        break;
    case 4:
        subPattern4(b, u, d);
        break;
    case 5:
        subPattern5(b, u, d);
        break;
    case 6:
        subPattern6(b, u, d);
        break;
    case 7:
        subPattern7(b, u, d);
        break;
    case 8:
        subPattern8(b, u, d);
        break;
    case 9:
        subPattern9(b, u, d);
        break;
    case 10:
        subPattern10(b, u, d);
        break;
    default:
        break;
    }
}

}  // namespace finale

void Battle::pattern15(float, float) {
    // Which sub-pattern each segment runs, decided as the card goes.
    static int sequence[10];
    static int sequenceIndex = 0;

    const int t = phaseTimer;
    const int d = difficulty;
    const int u = t % finale::SegmentFrames;

    if (t == 0) {
        applyPhaseRow(*this, finale::FinalPhase);
        // The boss stays where the previous card's end left it, at the centre.
        sequenceIndex = 0;
        sequence[0] = finale::FirstSubPattern;
        for (int k = 1; k < 10; ++k) sequence[k] = 0;
    }

    if (u == 0 && timeLeft < phaseTable[finale::FinalPhase].seconds[d])
        finale::chooseNext(sequence, sequenceIndex, timeLeft);

    const int running = sequence[sequenceIndex];
    finale::runSubPattern(*this, running, u, d);
    finale::launchScript(*this, running, d);

    moveBullets();
}

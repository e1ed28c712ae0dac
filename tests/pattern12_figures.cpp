// The turning-squares card: its start, the shape of its two laser figures,
// how they turn, bite and thin out with age, and when the laser sound plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "pattern12_support.h"

using namespace phase12;

namespace {

// A figure as it should stand around (bx, by) when made: the roots of the
// four sides at the corners left of, above, right of and below the boss; the
// beams from the corners below, left of, above and right of it.
struct Expected {
    Point root;
    float angle;
    float length;
};

std::vector<Expected> figure(float bx, float by, int sideCopies, float beamLength) {
    const float side = 141.421356f;
    const Point sideRoots[4] = {{bx - 100, by}, {bx, by - 100}, {bx + 100, by}, {bx, by + 100}};
    const Point beamRoots[4] = {{bx, by + 100}, {bx - 100, by}, {bx, by - 100}, {bx + 100, by}};
    std::vector<Expected> out;
    for (int g = 0; g < 4; ++g)
        for (int c = 0; c < sideCopies; ++c) out.push_back({sideRoots[g], g * Pi / 2 + Pi / 4, side});
    for (int k = 0; k < 4; ++k) {
        out.push_back({beamRoots[k], k * Pi / 2 + Pi / 8, beamLength});
        out.push_back({beamRoots[k], k * Pi / 2 + Pi * 7 / 8, beamLength});
    }
    return out;
}

void expectFigure(const Battle& b, int firstSlot, const std::vector<Expected>& want, int tag, int colour,
                  float sweepFrames, float sweepTotal, float bx, float by) {
    for (std::size_t n = 0; n < want.size(); ++n) {
        const Laser& l = b.lasers[firstSlot + static_cast<int>(n)];
        SCOPED_TRACE("laser " + std::to_string(n));
        EXPECT_EQ(l.state, 1);
        EXPECT_EQ(l.age, 1);  // updated once by the call that made it
        EXPECT_EQ(l.part, 0);
        EXPECT_EQ(l.tag, tag);
        EXPECT_EQ(l.colour, colour);
        EXPECT_EQ(l.halfWidth, 2.0f);
        EXPECT_EQ(l.solidity, 0.0f);
        EXPECT_EQ(l.sweeping, 1);
        EXPECT_EQ(l.sweepFrames, sweepFrames);
        EXPECT_EQ(l.sweepTotal, sweepTotal);
        EXPECT_EQ(l.pivotX, bx);
        EXPECT_EQ(l.pivotY, by);
        EXPECT_FLOAT_EQ(l.angle, want[n].angle);
        EXPECT_EQ(l.sweepStart, l.angle);
        EXPECT_EQ(l.length, want[n].length);
        EXPECT_NEAR(l.baseX, want[n].root.x, 1e-3);
        EXPECT_NEAR(l.baseY, want[n].root.y, 1e-3);
        EXPECT_NEAR(l.rootX, l.baseX, 1e-4);
        EXPECT_NEAR(l.rootY, l.baseY, 1e-4);
    }
}

}  // namespace

TEST(Phase12Start, WritesItsRowOnTheIdleCallAndSendsTheBossToTheCentre) {
    Phase12Run run(1);
    run.b.bossX = 500;
    run.b.bossY = 150;
    // Whatever the timer says, an Idle battle starts the card afresh.
    run.b.phaseTimer = 7;
    run.frame();
    EXPECT_EQ(run.b.phaseTimer, 1);  // the call started from 0, the step raised it
    EXPECT_EQ(run.b.timeLeft, 55);
    EXPECT_EQ(run.b.bossHp, 70000);
    EXPECT_EQ(run.b.bossMaxHp, 70000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::Leave));
    EXPECT_EQ(run.b.moveMode, 1);
    EXPECT_EQ(run.b.moveFrames, 59);
    EXPECT_FLOAT_EQ(run.b.moveAngle, aim(500, 150, 336, 360));
    EXPECT_FLOAT_EQ(run.b.moveSpeed, std::sqrt(164.0f * 164 + 210 * 210) / 60);
    for (int tag : {0, 1}) {
        EXPECT_EQ(run.liveBullets(tag), 0);
        EXPECT_EQ(run.liveLasers(tag), 0);
    }

    run.runThrough(59);
    EXPECT_NEAR(run.b.bossX, 336, 1e-3);
    EXPECT_NEAR(run.b.bossY, 360, 1e-3);
    EXPECT_EQ(run.liveLasers(0), 0);
}

// Sixteen lasers at c = 60 (each side laid twice), twelve longer ones in the
// other colour at c = 420, all thin and harmless, pivoting on the boss.
TEST(Phase12Figures, FirstAndSecondFigureStandAroundTheBoss) {
    Phase12Run run(2);
    run.runUntil(60);
    float bx = run.b.bossX, by = run.b.bossY;
    run.frame();
    ASSERT_EQ(run.liveLasers(0), 16);
    expectFigure(run.b, 0, figure(bx, by, 2, 200), 0, 0, 360, -Pi, bx, by);
    // Each side runs from its corner to the next one round.
    for (int g = 0; g < 4; ++g) {
        const Laser& l = run.b.lasers[2 * g];
        const Laser& next = run.b.lasers[2 * ((g + 3) % 4)];
        EXPECT_NEAR(l.baseX + l.length * cosF(l.angle), next.baseX, 1e-3) << g;
        EXPECT_NEAR(l.baseY + l.length * sinF(l.angle), next.baseY, 1e-3) << g;
    }

    run.runUntil(420);
    bx = run.b.bossX;
    by = run.b.bossY;
    run.frame();
    ASSERT_EQ(run.liveLasers(1), 12);
    ASSERT_EQ(run.liveLasers(0), 16);  // the first figure is still shrinking
    expectFigure(run.b, 16, figure(bx, by, 1, 450), 1, 1, 480, Pi * 5 / 2, bx, by);
}

// The figures turn rigidly about the boss: the first half a turn one way,
// the second one and a quarter turns the other, and then stand still.
TEST(Phase12Figures, TurnAboutTheBossAndStandStillAfterTheirSweep) {
    Phase12Run run(1);
    run.runThrough(60);
    const float bx = run.b.lasers[0].pivotX, by = run.b.lasers[0].pivotY;
    struct Row {
        int t;
        int slot;
        Point root;  // of the first side
    };
    const Row rows[] = {
        {60 + 180, 0, {bx, by + 100}},   // a quarter turn: from the left of the boss to below it
        {60 + 360, 0, {bx + 100, by}},   // half a turn
        {60 + 415, 0, {bx + 100, by}},   // held
        {420 + 240, 16, {bx + 70.71068f, by + 70.71068f}},  // the second, halfway: 1.25 pi clockwise
        {420 + 485, 16, {bx, by - 100}},  // and done: 2.5 pi brings the left round to the top
    };
    for (const Row& row : rows) {
        run.runThrough(row.t);
        SCOPED_TRACE(row.t);
        const Laser& l = run.b.lasers[row.slot];
        ASSERT_EQ(l.state, 1);
        // The sweep ends one update past its length, a little beyond its angle.
        EXPECT_NEAR(l.rootX, row.root.x, 2);
        EXPECT_NEAR(l.rootY, row.root.y, 2);
    }
    // Once over, the sweep is dropped: the figure no longer moves.
    run.restart(1);
    run.runThrough(60 + 400);
    const Laser first = run.b.lasers[0];
    run.runThrough(60 + 410);
    EXPECT_EQ(run.b.lasers[0].rootX, first.rootX);
    EXPECT_EQ(run.b.lasers[0].angle, first.angle);
    EXPECT_NEAR(first.angle, Pi / 4 - Pi, 0.01);
}

// Width, solidity and life of every laser of both figures by the age the
// script sees (t - made).
TEST(Phase12Figures, BiteFromAge90AndThinOutBeforeTheyAreFreed) {
    struct Row {
        int t;
        int tag;
        float halfWidth;  // negative: the figure is gone
        float solidity;
    };
    const Row rows[] = {
        {60 + 89, 0, 2, 0},
        {60 + 90, 0, 20, 0.5f},
        {60 + 359, 0, 20, 0.5f},
        {60 + 360, 0, 5, 0.5f},
        {60 + 379, 0, 41.0f * 5 / 60, 0.5f},
        {60 + 380, 0, 40.0f * 5 / 60, 0},
        {60 + 419, 0, 5.0f / 60, 0},
        {60 + 420, 0, -1, 0},
        {420 + 89, 1, 2, 0},
        {420 + 90, 1, 20, 0.5f},
        {420 + 479, 1, 20, 0.5f},
        {420 + 480, 1, 5, 0.5f},
        {420 + 539, 1, 5.0f / 60, 0.5f},
        {420 + 540, 1, -1, 0},
    };
    Phase12Run run(3);
    // Rows come in timer order within a tag; run the two tags separately.
    for (int tag : {0, 1}) {
        run.restart(3);
        for (const Row& row : rows) {
            if (row.tag != tag) continue;
            run.runThrough(row.t);
            SCOPED_TRACE(row.t);
            if (row.halfWidth < 0) {
                EXPECT_EQ(run.liveLasers(tag), 0);
                continue;
            }
            ASSERT_EQ(run.liveLasers(tag), tag == 0 ? 16 : 12);
            for (int i = 0; i < Battle::LaserCapacity; ++i) {
                const Laser& l = run.b.lasers[i];
                if (l.state == 0 || l.tag != tag) continue;
                EXPECT_FLOAT_EQ(l.halfWidth, row.halfWidth) << i;
                EXPECT_EQ(l.solidity, row.solidity) << i;
            }
        }
    }
}

// The player at the middle of a side is hurt exactly while that side bites.
TEST(Phase12Figures, HurtOnlyWhileSolid) {
    struct Row {
        int t;
        int slot;
        int hit;
    };
    const Row rows[] = {
        {149, 0, 0}, {150, 0, 1}, {439, 0, 1}, {440, 0, 0}, {509, 16, 0}, {510, 16, 1}, {900, 16, 1},
    };
    Phase12Run run(1);
    for (const Row& row : rows) {
        run.runThrough(row.t);
        run.b.clearBullets();  // only the lasers are under test
        const float* q = run.b.lasers[row.slot].hitQuad;
        const float x = (q[0] + q[2] + q[4] + q[6]) / 4;
        const float y = (q[1] + q[3] + q[5] + q[7]) / 4;
        EXPECT_EQ(run.b.checkPlayerHit(x, y), row.hit) << "t = " << row.t;
    }
}

namespace {

constexpr int LaserSound = 9101;
constexpr int ShotSound1 = 9102;
constexpr int ShotSound2 = 9103;

// Captures the trace in memory and names the card's sounds started since the
// last look.
class SoundTrace {
public:
    SoundTrace() : file_(open_memstream(&buffer_, &size_)) { platform::setTraceSink(file_); }
    ~SoundTrace() {
        platform::setTraceSink(nullptr);
        std::fclose(file_);
        std::free(buffer_);
    }
    SoundTrace(const SoundTrace&) = delete;
    SoundTrace& operator=(const SoundTrace&) = delete;

    std::string soundsSinceLastLook() {
        std::fflush(file_);
        std::string text(buffer_ + read_, size_ - read_);
        read_ = size_;
        std::istringstream lines(text);
        std::string line, out;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string frame, op;
            int handle = 0;
            if (!(words >> frame >> op >> handle) || op != "StartSound") continue;
            const char* name = handle == LaserSound   ? "laser"
                               : handle == ShotSound1 ? "shot1"
                               : handle == ShotSound2 ? "shot2"
                                                      : "other";
            if (!out.empty()) out += ' ';
            out += name;
        }
        return out;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    std::FILE* file_;
};

}  // namespace

// The laser sound once per figure, even when no laser found a slot; the
// bullets are silent.
TEST(Phase12Sounds, OncePerFigureAndNothingForBullets) {
    Phase12Run run(3);
    run.b.laserSound = LaserSound;
    run.b.shotSound1 = ShotSound1;
    run.b.shotSound2 = ShotSound2;
    SoundTrace trace;
    for (int t = 0; t <= 1300; ++t) {
        ASSERT_EQ(run.b.phaseTimer, t);
        if (t == 1260) {
            for (int i = 0; i < Battle::LaserCapacity; ++i) run.b.lasers[i].state = 1;  // store full
        }
        run.frame();
        const int c = t % 840;
        const bool figure = t > 0 && (c == 60 || c == 420);
        ASSERT_EQ(trace.soundsSinceLastLook(), figure ? "laser" : "") << "t = " << t;
    }
}

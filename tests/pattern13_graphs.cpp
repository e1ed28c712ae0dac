// The bullet-graph card: its start, the six graphs point by point, their
// glide onto their mirror images, and the sound and guide lines of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "pattern13_support.h"

using namespace phase13;

namespace {

// Where graph s puts its points on frame u, in double precision; empty when
// the graph draws nothing on that frame. Each point comes with its keep age.
struct Plotted {
    double x, y;
    int keepAge;
};

std::vector<Plotted> graphPoints(int s, int u) {
    const double pi = 3.14159265358979323846;
    const double xu = u * 672.0 / 120;
    switch (s) {
    case 0:
        if (u % 2) return {};
        return {{xu, 720 - 6.0 * u, 0}};
    case 1:
        if (u % 2) return {};
        return {{xu, 710 - 0.006 * (xu - 336) * (xu - 336), 0}};
    case 2: {
        if (u % 3) return {};
        const double y = 360 - 330 * std::sin(u * pi / 30);
        return {{xu, y, 0}, {xu - 672, y, 300}};
    }
    case 3: {
        if (u % 2) return {};
        const double a = u * pi / 60;
        return {{336 + 336 * std::cos(3 * a), 360 + 336 * std::sin(2 * a), 0}};
    }
    case 4: {
        if (u % 3) return {};
        const double bell = 360 * std::exp(-(336 - xu) * (336 - xu) / 20000);
        return {{xu, 360 + bell, 0}, {xu, 360 - bell, 0}};
    }
    default: {
        if (u % 3 == 2) return {};
        const double a = u * pi / 10;
        return {{336 + 5.0 * u * std::cos(a), 360 + 5.0 * u * std::sin(a), 0}};
    }
    }
}

// The mover drops points that start off the field unless their keep age
// holds them.
bool keptOnField(const Plotted& p) { return p.keepAge > 0 || (p.x >= -50 && p.x <= 722 && p.y <= 770); }

// Where a point of graph s comes to rest after the glide.
Point mirrored(int s, Point p) {
    switch (s) {
    case 0:
        return {p.x, 720 - p.y};
    case 1:
        return {672 - p.x, p.y};
    case 2:
        return {p.x + 672, p.y};
    case 3:
        return {672 - p.x, 720 - p.y};
    case 4:
        return {p.x, p.y < 360 ? 360 - p.y : 1080 - p.y};
    default:
        return p;
    }
}

const int pointsInAll[6] = {61, 61, 82, 61, 82, 81};

std::string graphName(const testing::TestParamInfo<int>& info) { return "Graph" + std::to_string(info.param); }

}  // namespace

TEST(Phase13Start, WritesItsRowOnTheIdleCallAndLeavesTheBossWhereItIs) {
    const int seconds[4] = {40, 50, 60, 60};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        Phase13Run run(d);
        run.b.bossX = 500;
        run.b.bossY = 120;
        run.b.phaseTimer = 9;  // the start is keyed to the Idle state
        run.frame();
        EXPECT_EQ(run.b.phaseTimer, 1);
        EXPECT_EQ(run.b.timeLeft, seconds[d]);
        EXPECT_EQ(run.b.bossHp, 1000000);
        EXPECT_EQ(run.b.bossMaxHp, 1000000);
        EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Hidden));
        EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::ToTop));
        EXPECT_EQ(run.b.moveMode, 1);
        EXPECT_EQ(run.b.moveFrames, 0);
        run.runThrough(100);
        EXPECT_EQ(run.b.bossX, 500.0f);
        EXPECT_EQ(run.b.bossY, 120.0f);
        EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Hidden));
    }
}

class Phase13Graph : public testing::TestWithParam<int> {};

// Every plotting frame puts its points, still Lasting small bullets, where the
// graph's formula says; nothing is plotted after u = 120.
TEST_P(Phase13Graph, PlotsItsPointsOneFrameAtATime) {
    const int s = GetParam();
    Phase13Run run(2);
    run.startAndJumpTo(600 * s);
    int placed = 0;
    std::map<int, bool> seen;
    for (int u = 0; u <= 179; ++u) {
        run.frame();
        std::vector<Plotted> want = u <= 120 ? graphPoints(s, u) : std::vector<Plotted>{};
        placed += static_cast<int>(want.size());
        std::vector<Plotted> kept;
        for (const Plotted& p : want)
            if (keptOnField(p)) kept.push_back(p);
        std::vector<int> made;
        for (int i : run.live(s + 1))
            if (!seen[i]) made.push_back(i), seen[i] = true;
        SCOPED_TRACE(u);
        ASSERT_EQ(made.size(), kept.size());
        for (std::size_t k = 0; k < made.size(); ++k) {
            const EnemyBullet& e = run.b.bullets[made[k]];
            EXPECT_EQ(e.state, Lasting);
            EXPECT_EQ(e.kind, static_cast<int>(BulletKind::Small));
            EXPECT_EQ(e.colour, 1);
            EXPECT_EQ(e.speed, 0.0f);
            EXPECT_EQ(e.angle, 0.0f);
            EXPECT_EQ(e.age, 1);
            EXPECT_EQ(e.grazeLeft, 1);
            EXPECT_EQ(e.driftX, 0.0f);
            EXPECT_EQ(e.driftY, 0.0f);
            EXPECT_EQ(e.keepAge, kept[k].keepAge);
            // Single-precision angles: a few thousandths out at the spiral's rim.
            EXPECT_NEAR(e.x, kept[k].x, 0.01);
            EXPECT_NEAR(e.y, kept[k].y, 0.01);
        }
    }
    EXPECT_EQ(placed, pointsInAll[s]);
}

// From u = 180 to 239 every point glides to its mirror image and stops there;
// of the sine's first wave only the point that started at x = 0 stays.
TEST_P(Phase13Graph, GlidesOntoItsMirrorImage) {
    const int s = GetParam();
    Phase13Run run(1);
    run.startAndJumpTo(600 * s);
    run.runThrough(600 * s + 179);
    std::map<int, Point> start;
    for (int i : run.live(s + 1)) start[i] = {run.b.bullets[i].x, run.b.bullets[i].y};

    run.runThrough(600 * s + 180);
    for (auto [i, p] : start) {
        const EnemyBullet& e = run.b.bullets[i];
        if (s == 5) {
            EXPECT_EQ(e.driftX, 0.0f);
            EXPECT_EQ(e.driftY, 0.0f);
        } else {
            EXPECT_TRUE(e.driftX != 0 || e.driftY != 0 || mirrored(s, p).x == p.x) << i;
        }
    }

    run.runThrough(600 * s + 240);
    std::size_t survivors = 0;
    for (auto [i, p] : start) {
        const EnemyBullet& e = run.b.bullets[i];
        const Point m = mirrored(s, p);
        const bool pushedOff = m.x > 722 || (s == 2 && m.x > 673);
        SCOPED_TRACE(i);
        if (pushedOff) {
            EXPECT_EQ(e.state, 0);
            continue;
        }
        ASSERT_EQ(e.state, Lasting);
        ++survivors;
        EXPECT_EQ(e.driftX, 0.0f);
        EXPECT_EQ(e.driftY, 0.0f);
        EXPECT_NEAR(e.x, m.x, 0.01);
        EXPECT_NEAR(e.y, m.y, 0.01);
    }
    if (s == 2) {
        EXPECT_EQ(survivors, 42u);  // the whole copy and one point of the first wave
    }
    run.runThrough(600 * s + 299);
    for (int i : run.live(s + 1)) {
        const EnemyBullet& e = run.b.bullets[i];
        const Point m = mirrored(s, start[i]);
        EXPECT_NEAR(e.x, m.x, 0.01);  // at rest until the burst
        EXPECT_NEAR(e.y, m.y, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Graphs, Phase13Graph, testing::Values(0, 1, 2, 3, 4, 5), graphName);

// The shot sound once on every plotting frame, after the points, even with a
// full store; the two cyan axes after everything else on every frame.
TEST(Phase13Frame, SoundOnPlottingFramesAndTheAxesLast) {
    constexpr int ShotSound1 = 9301;
    Phase13Run run(1);
    run.b.shotSound1 = ShotSound1;
    TraceCapture trace;
    const std::vector<std::string> axes = {
        "MakeColour 0 255 255 -> #00ffff", "DrawLineSegment 0 359 672 359 #00ffff 3",
        "MakeColour 0 255 255 -> #00ffff", "DrawLineSegment 335 0 335 720 #00ffff 3"};
    auto check = [&](int u, bool sound) {
        std::vector<std::string> lines = trace.linesSinceLastLook();
        std::vector<std::string> calls;
        for (const std::string& l : lines)
            if (l.rfind("StartSound", 0) == 0 || l.rfind("MakeColour", 0) == 0 || l.rfind("DrawLineSegment", 0) == 0)
                calls.push_back(l);
        std::vector<std::string> want;
        if (sound) want.push_back("StartSound " + std::to_string(ShotSound1) + " 1 1");
        want.insert(want.end(), axes.begin(), axes.end());
        EXPECT_EQ(calls, want) << "u = " << u;
    };
    // Graphs 0 and 1 both plot on the even frames up to u = 120.
    for (int t = 0; t <= 700; ++t) {
        const int u = t % 600;
        if (t == 660) {
            for (int i = 0; i < Battle::BulletCapacity; ++i) {
                run.b.bullets[i] = EnemyBullet{};
                run.b.bullets[i].state = 4;  // a full store of harmless bullets
                run.b.bullets[i].x = 300;
                run.b.bullets[i].y = 300;
            }
        }
        run.b.pattern13(run.px, run.py);
        check(u, u <= 120 && u % 2 == 0);
        run.b.stepPhase(0, 0);
        trace.linesSinceLastLook();
    }
}

// The bullet-graph card's bursts: what each quarter of the field makes, the
// draws behind them, what a full store leaves, and how the rings and lasers
// change with age.
#include <gtest/gtest.h>

#include "pattern13_support.h"

using namespace phase13;

namespace {

enum class Quarter { TopRight, TopLeft, BottomLeft, BottomRight };

struct BurstCase {
    float x, y;
    Quarter quarter;
};
// Points on the axes included: x = 336 counts as left above and right below,
// y = 360 as below.
const BurstCase burstCases[] = {
    {400, 200, Quarter::TopRight},   {200, 200, Quarter::TopLeft},     {336, 200, Quarter::TopLeft},
    {200, 500, Quarter::BottomLeft}, {200, 360, Quarter::BottomLeft},  {400, 500, Quarter::BottomRight},
    {336, 500, Quarter::BottomRight}, {400, 360, Quarter::BottomRight}, {336, 360, Quarter::BottomRight},
};

struct RingLook {
    int kind, colour, tag;
    int size[4];
};
const RingLook topRight = {static_cast<int>(BulletKind::Barrier), 2, 11, {3, 4, 5, 6}};
const RingLook topLeft = {static_cast<int>(BulletKind::Ame), 5, 12, {3, 4, 6, 8}};
const RingLook bottomLeft = {static_cast<int>(BulletKind::Rain), 3, 13, {2, 4, 5, 6}};
const int laserCount[4] = {1, 1, 2, 2};

std::vector<int> seededDraws(unsigned seed, const std::vector<int>& limits) {
    platform::seedRandom(seed);
    std::vector<int> out;
    for (int n : limits) {
        int r = RandomUpTo(n);
        out.push_back(r);
    }
    return out;
}

}  // namespace

class Phase13Burst : public testing::TestWithParam<int> {};

// A graph point at u = 300 makes its quarter's ring or lasers where it stands,
// from seeded draws, and is gone.
TEST_P(Phase13Burst, EachQuarterMakesItsRingOrLasers) {
    const int d = GetParam();
    const unsigned seed = 1300 + d;
    for (const BurstCase& bc : burstCases) {
        SCOPED_TRACE(testing::Message() << "(" << bc.x << ", " << bc.y << ")");
        Phase13Run run(d);
        run.startAndJumpTo(300);
        run.b.bossX = 250;
        run.b.bossY = 120;
        run.putPoint(0, 1, bc.x, bc.y);
        platform::seedRandom(seed);
        run.frame();
        EXPECT_EQ(run.b.bullets[0].state, 0);

        if (bc.quarter == Quarter::BottomRight) {
            const int m = laserCount[d];
            const std::vector<int> draws = seededDraws(seed, std::vector<int>(m, 62831));
            EXPECT_EQ(run.live(0).size() + run.live(11).size() + run.live(12).size() + run.live(13).size(), 0u);
            ASSERT_EQ(run.liveLasers(), m);
            for (int k = 0; k < m; ++k) {
                const Laser& l = run.b.lasers[k];
                const float angle = static_cast<float>(draws[k]) / 10000;
                EXPECT_EQ(l.state, 1);
                EXPECT_EQ(l.age, 1);
                EXPECT_EQ(l.part, 1);
                EXPECT_EQ(l.colour, 0);
                EXPECT_EQ(l.tag, 0);
                EXPECT_EQ(l.halfWidth, 1.0f);
                EXPECT_EQ(l.solidity, 0.0f);
                EXPECT_EQ(l.length, 1200.0f);
                EXPECT_EQ(l.angle, angle);
                EXPECT_EQ(l.sweepStart, angle);
                EXPECT_EQ(l.sweepTotal, 0.0f);
                EXPECT_EQ(l.sweeping, 0);
                EXPECT_EQ(l.rootX, bc.x);
                EXPECT_EQ(l.rootY, bc.y);
                EXPECT_EQ(l.baseX, bc.x);
                EXPECT_EQ(l.baseY, bc.y);
                EXPECT_EQ(l.pivotX, 250.0f);
                EXPECT_EQ(l.pivotY, 120.0f);
            }
            continue;
        }

        const RingLook& look = bc.quarter == Quarter::TopRight  ? topRight
                               : bc.quarter == Quarter::TopLeft ? topLeft
                                                                : bottomLeft;
        const int n = look.size[d];
        const bool rain = bc.quarter == Quarter::BottomLeft;
        const std::vector<int> draws = seededDraws(seed, std::vector<int>(rain ? n : 1, rain ? 20 : 62831));
        EXPECT_EQ(run.liveLasers(), 0);
        const std::vector<int> ring = run.live(look.tag);
        ASSERT_EQ(ring.size(), static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            const EnemyBullet& e = run.b.bullets[ring[k]];
            EXPECT_EQ(ring[k], k + 1);  // after the source, which still held slot 0
            const float spoke = static_cast<float>(k) * 2 * Pi / static_cast<float>(n);
            const float angle = rain ? static_cast<float>(300 + draws[k]) / 100 + spoke
                                     : spoke + static_cast<float>(draws[0]) / 10000;
            EXPECT_EQ(e.state, Lasting);
            EXPECT_EQ(e.kind, look.kind);
            EXPECT_EQ(e.colour, look.colour);
            EXPECT_EQ(e.keepAge, 0);
            EXPECT_EQ(e.age, 1);
            EXPECT_EQ(e.grazeLeft, 1);
            EXPECT_NEAR(e.angle, angle, 1e-5);
            // The rain ring, met later in the same scan, has had its first
            // speed-up already.
            EXPECT_FLOAT_EQ(e.speed, rain ? 1 + 1.0f / 30 : 1.0f);
            EXPECT_EQ(e.x, bc.x + cosF(e.angle) * e.speed);
            EXPECT_EQ(e.y, bc.y + sinF(e.angle) * e.speed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase13Burst, testing::Values(0, 1, 2, 3),
                         pattern_support::nameByDifficulty);

// With no room, a point still bursts and is freed; the top rings draw their
// turn before they look for room, the rain ring and the lasers draw nothing.
TEST(Phase13BurstFullStore, TheSourceIsFreedAndOnlyTheTopRingsDraw) {
    struct Row {
        float x, y;
        int drawsUsed;
    };
    const Row rows[] = {{400, 200, 1}, {200, 200, 1}, {200, 500, 0}, {400, 500, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "(" << row.x << ", " << row.y << ")");
        Phase13Run run(3);
        run.startAndJumpTo(300);
        for (int i = 1; i < Battle::BulletCapacity; ++i) {
            run.b.bullets[i] = EnemyBullet{};
            run.b.bullets[i].state = 4;  // harmless, unscripted
            run.b.bullets[i].x = 600;
            run.b.bullets[i].y = 100;
        }
        for (int i = 0; i < Battle::LaserCapacity; ++i) {
            run.b.lasers[i] = Laser{};
            run.b.lasers[i].state = 1;
            run.b.lasers[i].age = 1000;
        }
        run.putPoint(0, 1, row.x, row.y);
        platform::seedRandom(77);
        run.frame();
        const int next = RandomUpTo(62831);
        EXPECT_EQ(run.b.bullets[0].state, 0);
        for (int i = 1; i < Battle::BulletCapacity; ++i) ASSERT_EQ(run.b.bullets[i].tag, 0);
        const std::vector<int> draws = seededDraws(77, {62831, 62831});
        EXPECT_EQ(next, draws[static_cast<std::size_t>(row.drawsUsed)]);
    }
}

// The scan reaches rain bullets put after their source in the burst's own
// call; those put into earlier slots first at age 1, so they end slower.
TEST(Phase13Rings, RainRingSpeedDependsOnWhereItsSlotsLie) {
    Phase13Run run(3);
    run.startAndJumpTo(300);
    run.putPoint(5, 1, 200, 500);
    run.frame();
    const std::vector<int> ring = run.live(13);
    ASSERT_EQ(ring, (std::vector<int>{0, 1, 2, 3, 4, 6}));
    run.runThrough(300 + 70);
    for (int i : ring) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(run.b.bullets[i].speed, i < 5 ? 1 + 59.0f / 30 : 3.0f, 1e-4);
    }
}

// Barriers open, halt at age 60, and from 90 to 119 speed up to 3 while
// turning 120 degrees counter-clockwise; ame halt at 60 and dart at the
// player at 120.
TEST(Phase13Rings, BarriersCurlAwayAndAmeDartAtThePlayer) {
    Phase13Run run(1);
    run.startAndJumpTo(300);
    run.putPoint(0, 2, 400, 200);
    run.putPoint(1, 2, 200, 200);
    run.frame();
    const std::vector<int> barriers = run.live(11);
    const std::vector<int> ames = run.live(12);
    ASSERT_EQ(barriers.size(), 4u);
    ASSERT_EQ(ames.size(), 4u);
    std::vector<float> start;
    for (int i : barriers) start.push_back(run.b.bullets[i].angle);

    struct Row {
        int age;
        float barrierSpeed;
        float barrierTurn;
        float ameSpeed;
    };
    const Row rows[] = {
        {59, 1, 0, 1}, {60, 0, 0, 0}, {89, 0, 0, 0}, {90, 0.1f, Pi / 45, 0}, {119, 3, Pi * 2 / 3, 0},
    };
    for (const Row& row : rows) {
        run.runThrough(300 + row.age);
        SCOPED_TRACE(row.age);
        for (std::size_t k = 0; k < barriers.size(); ++k) {
            const EnemyBullet& e = run.b.bullets[barriers[k]];
            EXPECT_NEAR(e.speed, row.barrierSpeed, 1e-5);
            EXPECT_NEAR(e.angle, start[k] - row.barrierTurn, 1e-4);
        }
        for (int i : ames) EXPECT_EQ(run.b.bullets[i].speed, row.ameSpeed);
    }

    run.px = 500;
    run.py = 650;
    std::vector<Point> at;
    for (int i : ames) at.push_back({run.b.bullets[i].x, run.b.bullets[i].y});
    run.runThrough(300 + 120);
    for (std::size_t k = 0; k < ames.size(); ++k) {
        const EnemyBullet& e = run.b.bullets[ames[k]];
        EXPECT_EQ(e.speed, 2.5f);
        EXPECT_EQ(e.angle, static_cast<float>(std::atan2(static_cast<double>(650 - at[k].y),
                                                         static_cast<double>(500 - at[k].x))));
    }
    run.runThrough(300 + 150);
    for (std::size_t k = 0; k < barriers.size(); ++k) {
        const EnemyBullet& e = run.b.bullets[barriers[k]];
        EXPECT_NEAR(e.speed, 3, 1e-5);
        EXPECT_NEAR(e.angle, start[k] - Pi * 2 / 3, 1e-4);
    }
}

// The burst lasers are thin and harmless for a second, then bite until they
// are freed four seconds after the burst.
TEST(Phase13Lasers, WidenAfterASecondAndGoAfterFour) {
    Phase13Run run(2);
    run.startAndJumpTo(300);
    run.putPoint(0, 5, 400, 500);
    run.frame();
    ASSERT_EQ(run.liveLasers(), 2);
    const Laser& l = run.b.lasers[0];
    const float hx = 400 + 200 * cosF(l.angle);
    const float hy = 500 + 200 * sinF(l.angle);
    struct Row {
        int age;
        float halfWidth;  // negative: gone
        float solidity;
        int hit;
    };
    const Row rows[] = {{59, 1, 0, 0}, {60, 10, 0.5f, 1}, {239, 10, 0.5f, 1}, {240, -1, 0, 0}};
    for (const Row& row : rows) {
        run.runThrough(300 + row.age);
        SCOPED_TRACE(row.age);
        if (row.halfWidth < 0) {
            EXPECT_EQ(run.liveLasers(), 0);
        } else {
            ASSERT_EQ(run.liveLasers(), 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(run.b.lasers[i].halfWidth, row.halfWidth);
                EXPECT_EQ(run.b.lasers[i].solidity, row.solidity);
                EXPECT_EQ(run.b.lasers[i].rootX, 400.0f);
                EXPECT_EQ(run.b.lasers[i].rootY, 500.0f);
            }
        }
        EXPECT_EQ(run.b.checkPlayerHit(hx, hy), row.hit);
    }
}

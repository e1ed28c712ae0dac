// Phase 10's volleys and scripts: what the first call makes, how grains and
// rings stop and turn with age, and what a full store leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pattern10_support.h"

using namespace phase10;

namespace {

constexpr int Tubu = static_cast<int>(BulletKind::Tubu);
constexpr int Odama = static_cast<int>(BulletKind::Odama);
constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);

constexpr int ringWidth[4] = {12, 16, 18, 20};
constexpr int ringPeriod[4] = {300, 180, 150, 120};
constexpr int grainTags[8] = {11, 13, 17, 23, 31, 41, 53, 67};

PhaseRun newRun(int d) { return PhaseRun(10, d); }

void expectSpawnDefaults(const EnemyBullet& e) {
    EXPECT_EQ(e.keepAge, 600);
    EXPECT_EQ(e.grazeLeft, 1);
    EXPECT_EQ(e.driftX, 0.0f);
    EXPECT_EQ(e.driftY, 0.0f);
}

void expectPlacedAt(const EnemyBullet& e, Point p) {
    Point m = movedOnce(p.x, p.y, e.angle, e.speed);
    EXPECT_EQ(e.x, m.x);
    EXPECT_EQ(e.y, m.y);
}

}  // namespace

class Phase10ByDifficulty : public testing::TestWithParam<int> {};

// t = 0: the row, a random move, a grain volley and a ring pair with its
// sound, the draws in that order.
TEST_P(Phase10ByDifficulty, FirstCallWritesItsRowMovesAndFiresGrainsThenARingPair) {
    const int d = GetParam();
    const unsigned seed = 4100 + static_cast<unsigned>(d);
    PhaseRun run = newRun(d);
    ASSERT_EQ(run.b.phaseTimer, 0);
    ASSERT_EQ(run.b.state, static_cast<int>(BattleState::Idle));
    const float bx = run.b.bossX;
    const float by = run.b.bossY;
    ASSERT_NEAR(bx, 336, 1e-3);
    ASSERT_NEAR(by, 150, 1e-3);

    platform::seedRandom(seed);
    const int moveX = RandomUpTo(2000);
    const int moveY = RandomUpTo(1000);
    const int ringDraw = RandomUpTo(62831);
    platform::seedRandom(seed);

    SoundCapture sounds;
    run.frame();
    EXPECT_EQ(sounds.sinceLastLook().shot1, 1);

    EXPECT_EQ(run.b.phaseTimer, 1);  // the start does not write the timer
    EXPECT_EQ(run.b.timeLeft, 50);
    EXPECT_EQ(run.b.bossHp, 55000);
    EXPECT_EQ(run.b.bossMaxHp, 55000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(run.b.moveMode, 1);

    // The move of 60 frames, one already made, to a point near the boss.
    const float tx = bx + static_cast<float>(moveX) / 10 - 100;
    const float ty = std::fmax(30.0f, std::fmin(230.0f, by + static_cast<float>(moveY) / 10 - 60));
    EXPECT_EQ(run.b.moveFrames, 59);
    EXPECT_EQ(run.b.moveAngle,
              static_cast<float>(std::atan2(static_cast<double>(ty - by), static_cast<double>(tx - bx))));

    const int w = ringWidth[d];
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), static_cast<std::size_t>(16 + 2 * w));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const EnemyBullet& right = run.b.bullets[made[2 * i]];
        const EnemyBullet& left = run.b.bullets[made[2 * i + 1]];
        const float step = 0.2f * static_cast<float>(i);
        EXPECT_EQ(right.angle, step - Pi / 5);
        EXPECT_EQ(left.angle, -Pi * 4 / 5 - step);
        EXPECT_EQ(right.tag, grainTags[i]);
        EXPECT_EQ(left.tag, -grainTags[i]);
        for (const EnemyBullet* e : {&right, &left}) {
            EXPECT_EQ(e->state, Lasting);
            EXPECT_EQ(e->kind, Tubu);
            EXPECT_EQ(e->colour, 3);
            EXPECT_EQ(e->speed, 8.0f);
            expectSpawnDefaults(*e);
            expectPlacedAt(*e, {bx, by});
        }
    }
    const float base = static_cast<float>(ringDraw) / 10000;
    for (int ring = 0; ring < 2; ++ring) {
        for (int k = 0; k < w; ++k) {
            SCOPED_TRACE(ring * 100 + k);
            const EnemyBullet& e = run.b.bullets[made[16 + ring * w + k]];
            const float turn = Pi * 2 * static_cast<float>(k) / static_cast<float>(w);
            EXPECT_EQ(e.angle, ring == 0 ? base - turn : base + turn);
            EXPECT_EQ(e.tag, ring);
            EXPECT_EQ(e.state, Normal);
            EXPECT_EQ(e.kind, Odama);
            EXPECT_EQ(e.colour, 2);
            EXPECT_EQ(e.speed, 4.0f);
            expectSpawnDefaults(e);
            expectPlacedAt(e, {bx, by});
        }
    }

    // Every fifth frame a silent grain volley and nothing else until the
    // next ring pair; the boss moves again at 120.
    for (int t = 1; t <= 120; ++t) {
        const int framesLeft = run.b.moveFrames;
        run.frame();
        SCOPED_TRACE(t);
        const bool rings = t % ringPeriod[d] == 0;
        const std::size_t grains = t % 5 == 0 ? 16u : 0u;
        ASSERT_EQ(run.newBullets().size(), grains + (rings ? 2u * static_cast<unsigned>(w) : 0u));
        ASSERT_EQ(sounds.sinceLastLook().shot1, rings ? 1 : 0);
        if (t == 120) EXPECT_EQ(run.b.moveFrames, 59);
        else EXPECT_EQ(run.b.moveFrames, std::max(0, framesLeft - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase10ByDifficulty, testing::Values(0, 1, 2, 3), difficultyName);

// One volley followed through its life: grains stop at 60 and turn by their
// tag at 90; the ring twins stop at 60 and part at right angles at 70.
TEST(Phase10Scripts, GrainsStopAndTurnByTagRingTwinsStopAndPart) {
    struct Row {
        int d;
        float divisor;
    };
    for (Row row : {Row{0, 1.03f}, Row{2, 1.01f}, Row{3, 1.0f}}) {
        SCOPED_TRACE(row.d);
        platform::seedRandom(1010 + static_cast<unsigned>(row.d));
        PhaseRun run = newRun(row.d);
        const float bx = run.b.bossX;
        const float by = run.b.bossY;
        run.frame();
        const int w = ringWidth[row.d];
        // The first volley's slots: grains 0..15, first ring from 16, second from 16 + w.
        const int grains[4] = {0, 1, 14, 15};  // tags 11, -11, 67, -67
        const int twinA = 16 + 3;
        const int twinB = 16 + w + (w - 3);  // same direction as twinA
        float grainAngle[4];
        for (int g = 0; g < 4; ++g) grainAngle[g] = run.b.bullets[grains[g]].angle;
        const float twinAngle = run.b.bullets[twinA].angle;
        const float twinBAngle = run.b.bullets[twinB].angle;
        ASSERT_NEAR(std::remainder(run.b.bullets[twinB].angle - twinAngle, 2 * Pi), 0, 1e-5);

        struct Age {
            int t;  // call after which the volley is looked at (the script saw age t)
            float grainSpeed;
            float ringSpeed;
            bool grainsTurned;
            bool ringsTurned;
        };
        const Age ages[] = {
            {59, 8, 4, false, false}, {60, 0, 0, false, false}, {69, 0, 0, false, false},
            {70, 0, 2, false, true},  {89, 0, 2, false, true},  {90, 5, 2, true, true},
            {150, 5, 2, true, true},
        };
        Point stopped[4] = {};
        Point twinStop = {};
        for (const Age& a : ages) {
            run.runThrough(a.t);
            SCOPED_TRACE(a.t);
            for (int g = 0; g < 4; ++g) {
                const EnemyBullet& e = run.b.bullets[grains[g]];
                ASSERT_EQ(e.state, Lasting);
                EXPECT_EQ(e.age, a.t + 1);
                EXPECT_EQ(e.speed, a.grainSpeed);
                const float turn = Pi * 10 / static_cast<float>(e.tag) / row.divisor;
                EXPECT_EQ(e.angle, a.grainsTurned ? grainAngle[g] + turn : grainAngle[g]);
                if (a.t == 59) {
                    // 60 moves of 8.
                    EXPECT_NEAR(std::hypot(e.x - bx, e.y - by), 480, 0.01);
                    stopped[g] = {e.x, e.y};
                } else if (a.t < 90) {
                    EXPECT_EQ(e.x, stopped[g].x);
                    EXPECT_EQ(e.y, stopped[g].y);
                }
            }
            const EnemyBullet& ta = run.b.bullets[twinA];
            const EnemyBullet& tb = run.b.bullets[twinB];
            ASSERT_EQ(ta.state, Normal);
            ASSERT_EQ(tb.state, Normal);
            EXPECT_EQ(ta.speed, a.ringSpeed);
            EXPECT_EQ(tb.speed, a.ringSpeed);
            EXPECT_EQ(ta.angle, a.ringsTurned ? twinAngle + Pi / 2 : twinAngle);
            EXPECT_EQ(tb.angle, a.ringsTurned ? twinBAngle - Pi / 2 : twinBAngle);
            if (a.t == 59) {
                EXPECT_NEAR(std::hypot(ta.x - bx, ta.y - by), 240, 0.01);
                twinStop = {ta.x, ta.y};
            }
            if (a.t < 70) {
                // The twins stand on one spot until they part.
                EXPECT_NEAR(ta.x, tb.x, 1e-3);
                EXPECT_NEAR(ta.y, tb.y, 1e-3);
            } else {
                // Parted at right angles, one each way, two pixels a frame.
                const float moved = 2.0f * static_cast<float>(a.t - 69);
                EXPECT_NEAR(std::hypot(ta.x - twinStop.x, ta.y - twinStop.y), moved, 1e-2);
                EXPECT_NEAR(std::hypot(ta.x - tb.x, ta.y - tb.y), 2 * moved, 1e-2);
                EXPECT_NEAR(std::fabs(std::remainder(tb.angle - ta.angle, 2 * Pi)), Pi, 1e-5);  // opposite ways
            }
        }
    }
}

// A grain and its mirror twin stay mirrored about the vertical through the
// boss for their whole lives, turn and all; outer grains that stop outside
// the field wait there and are not lost.
TEST(Phase10Scripts, MirrorTwinsStayMirroredAndGrainsOutsideTheFieldSurvive) {
    platform::seedRandom(1011);
    PhaseRun run = newRun(3);
    const float bx = run.b.bossX;
    for (int t = 0; t <= 400; ++t) {
        run.frame();
        SCOPED_TRACE(t);
        for (int i = 0; i < 8; ++i) {
            const EnemyBullet& right = run.b.bullets[2 * i];
            const EnemyBullet& left = run.b.bullets[2 * i + 1];
            ASSERT_EQ(right.state, Lasting);
            ASSERT_EQ(left.state, Lasting);
            ASSERT_NEAR(right.x - bx, bx - left.x, 0.05) << "tag " << right.tag;
            ASSERT_NEAR(right.y, left.y, 0.05) << "tag " << right.tag;
        }
        if (t == 75) {
            // The outermost pair waits beyond the right and left edges.
            EXPECT_EQ(run.b.bullets[14].tag, 67);
            EXPECT_GT(run.b.bullets[14].x, 626);
            EXPECT_LT(run.b.bullets[15].x, 46);
        }
    }
}

// A store with no room leaves gaps; a ring pair's sound still plays.
TEST(Phase10FullStore, SkipsOnlyBulletsWithoutSlotsAndTheRingsStillSound) {
    PhaseRun run = newRun(1);
    for (int i = 0; i < Battle::BulletCapacity; ++i) {
        EnemyBullet& e = run.b.bullets[i];
        e.state = static_cast<int>(BulletState::FaintLasting);
        e.x = 336;
        e.y = 400;
        e.speed = 0;
        e.angle = 0;
        e.driftX = 0;
        e.driftY = 0;
        e.keepAge = 1 << 30;
        e.age = 1000;
        e.tag = 5;
    }
    for (int i : {7, 5000, 9999}) run.b.bullets[i].state = 0;
    SoundCapture sounds;
    run.frame();
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made, (std::vector<int>{7, 5000, 9999}));
    // The first grain pair, then the second right-hand grain.
    EXPECT_EQ(run.b.bullets[7].tag, 11);
    EXPECT_EQ(run.b.bullets[5000].tag, -11);
    EXPECT_EQ(run.b.bullets[9999].tag, 13);
    EXPECT_EQ(sounds.sinceLastLook().shot1, 1);
}

// Phase 7: parked talisman rings in mirrored pairs, launched when their age
// reaches their keepAge, curling once the boss is below half hit points.
#include <gtest/gtest.h>

#include <vector>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

constexpr int Ofuda = static_cast<int>(BulletKind::Ofuda);
constexpr int Normal = static_cast<int>(BulletState::Normal);
constexpr int Lasting = static_cast<int>(BulletState::Lasting);

constexpr int ringSize[4] = {16, 24, 28, 36};
constexpr int placeCount[4] = {3, 3, 4, 4};
constexpr int scheduledKeepAge[4] = {210, 210, 240, 240};
struct Offset {
    float dx, dy;
};
constexpr Offset places[4] = {{100, -50}, {200, 0}, {300, 50}, {150, 100}};

float drawnAngle() {
    int r = RandomUpTo(62831);
    return static_cast<float>(r) / 10000;
}

// Checks the 2n bullets of one pair, in slot order from `first`, as made on
// the last call (moved once at speed 0, so still where they were parked).
void expectPair(const Battle& b, const std::vector<int>& made, std::size_t first, int d, int g, int keepAge,
                float beta) {
    const int n = ringSize[d];
    ASSERT_GE(made.size(), first + 2 * static_cast<std::size_t>(n));
    const float bx = b.bossX;
    const float by = b.bossY;
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        const float theta = Pi * 2 / static_cast<float>(n) * static_cast<float>(k) + beta;
        const EnemyBullet& r = b.bullets[made[first + 2 * static_cast<std::size_t>(k)]];
        const EnemyBullet& l = b.bullets[made[first + 2 * static_cast<std::size_t>(k) + 1]];
        for (const EnemyBullet* e : {&r, &l}) {
            EXPECT_EQ(e->state, Lasting);
            EXPECT_EQ(e->speed, 0.0f);
            EXPECT_EQ(e->kind, Ofuda);
            EXPECT_EQ(e->colour, 2 * g);
            EXPECT_EQ(e->keepAge, keepAge);
            expectSpawnDefaults(*e);
        }
        EXPECT_EQ(r.tag, g % 2);
        EXPECT_EQ(l.tag, 1 - g % 2);
        EXPECT_EQ(r.angle, theta);
        EXPECT_EQ(l.angle, Pi - theta);
        EXPECT_EQ(r.x, (bx + places[g].dx) - 80 * cosF(theta));
        EXPECT_EQ(r.y, (by + places[g].dy) - 80 * sinF(theta));
        EXPECT_EQ(l.x, (bx - places[g].dx) - 80 * cosF(Pi - theta));
        EXPECT_EQ(l.y, (by + places[g].dy) - 80 * sinF(Pi - theta));
        // The left ring mirrors the right one in the boss's vertical line.
        EXPECT_NEAR(l.x - bx, bx - r.x, 1e-3);
        EXPECT_NEAR(l.y, r.y, 1e-3);
    }
}

}  // namespace

class Phase7ByDifficulty : public testing::TestWithParam<int> {};

// The first call writes row 7, parks a pair at every place with staggered
// launches and sounds once, then parks place 0 again for the schedule.
TEST_P(Phase7ByDifficulty, FirstCallParksEveryPlaceThenPlaceZeroAgain) {
    const int d = GetParam();
    const int G = placeCount[d];
    const unsigned seed = 7007 + static_cast<unsigned>(d);
    platform::seedRandom(seed);
    std::vector<float> betas;
    for (int i = 0; i <= G + 1; ++i) betas.push_back(drawnAngle());

    VolleyRun run(7, d);
    ASSERT_EQ(run.b.state, static_cast<int>(BattleState::Idle));
    ASSERT_EQ(run.b.bossX, 336.0f);
    ASSERT_EQ(run.b.bossY, 150.0f);
    platform::seedRandom(seed);
    SoundLog sounds;
    run.frame();

    EXPECT_EQ(run.b.timeLeft, 40);
    EXPECT_EQ(run.b.bossMaxHp, 40000);
    EXPECT_EQ(run.b.state, static_cast<int>(BattleState::Active));
    EXPECT_EQ(run.b.endMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(run.b.moveMode, 0);
    EXPECT_EQ(sounds.count(ShotSound1), 1);

    const std::vector<int> made = run.newBullets();
    const std::size_t pair = 2 * static_cast<std::size_t>(ringSize[d]);
    ASSERT_EQ(made.size(), pair * static_cast<std::size_t>(G + 1));
    for (int g = 0; g < G; ++g) {
        SCOPED_TRACE(g);
        expectPair(run.b, made, pair * static_cast<std::size_t>(g), d, g, 120 + 30 * g, betas[g]);
    }
    expectPair(run.b, made, pair * static_cast<std::size_t>(G), d, 0, scheduledKeepAge[d], betas[G]);
    // No other draws: the schedule's pair at t = 30 takes the next one.
    run.runThrough(30);
    expectPair(run.b, run.newBullets(), 0, d, 1 % G, scheduledKeepAge[d], betas[G + 1]);
}

// Every 30 frames one silent pair at the next place in turn, with the
// schedule's keepAge; nothing in between.
TEST_P(Phase7ByDifficulty, ScheduleTakesThePlacesInTurnSilently) {
    const int d = GetParam();
    const int G = placeCount[d];
    VolleyRun run(7, d);
    run.frame();
    SoundLog sounds;
    int expectedPlace = 1 % G;
    for (int t = 1; t <= 300; ++t) {
        run.frame();
        const std::vector<int> made = run.newBullets();
        SCOPED_TRACE(t);
        if (t % 30 != 0) {
            ASSERT_TRUE(made.empty());
            continue;
        }
        ASSERT_EQ(made.size(), 2 * static_cast<std::size_t>(ringSize[d]));
        const EnemyBullet& first = run.b.bullets[made[0]];
        EXPECT_EQ(first.colour, 2 * expectedPlace);
        EXPECT_EQ(first.keepAge, scheduledKeepAge[d]);
        EXPECT_EQ(first.tag, expectedPlace % 2);
        EXPECT_EQ(first.state, Lasting);
        expectedPlace = (expectedPlace + 1) % G;
    }
    EXPECT_EQ(sounds.count(ShotSound1), 0);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase7ByDifficulty, testing::Values(0, 1, 2, 3), nameByDifficulty);

// At full hit points a talisman leaves on the K-th frame after it was parked,
// Normal at speed 4 straight through its ring's centre, and stays straight.
TEST(Phase7Launch, StraightAtKeepAgeThroughTheCentre) {
    VolleyRun run(7, 1);
    run.runThrough(119);
    // Slot 0 is the first right talisman of the opening's place 0 (keepAge 120).
    const EnemyBullet before = run.b.bullets[0];
    ASSERT_EQ(before.state, Lasting);
    ASSERT_EQ(before.age, 120);
    ASSERT_EQ(before.keepAge, 120);
    run.frame();
    const EnemyBullet& e = run.b.bullets[0];
    EXPECT_EQ(e.state, Normal);
    EXPECT_EQ(e.speed, 4.0f);
    EXPECT_EQ(e.keepAge, 120);
    EXPECT_EQ(e.angle, before.angle);
    expectMovedOnceFrom(e, before.x, before.y);
    // Place 1's opening pair is still parked, for thirty frames more.
    const int n = ringSize[1];
    EXPECT_EQ(run.b.bullets[2 * n].state, Lasting);
    EXPECT_EQ(run.b.bullets[2 * n].speed, 0.0f);

    // After 20 moves it stands on the centre, after 40 on the far side.
    run.runThrough(139);
    EXPECT_NEAR(run.b.bullets[0].x, 436, 1e-3);
    EXPECT_NEAR(run.b.bullets[0].y, 100, 1e-3);
    EXPECT_EQ(run.b.bullets[0].angle, before.angle);
}

// The curl is decided by the hit points at each launch: at exactly half it
// flies straight, one below it curls 0.05 a frame for 60 frames, the senses
// by tag, and comes back to the launch rule at age 660.
TEST(Phase7Launch, CurlBelowHalfHitPointsBySenseOfTagAndRelaunchAtAge660) {
    struct Row {
        int hpLost;
        bool curls;
    };
    for (Row row : {Row{20000, false}, Row{20001, true}}) {
        SCOPED_TRACE(row.hpLost);
        VolleyRun run(7, 3);
        run.frame(row.hpLost);  // the damage lands after the first call
        ASSERT_EQ(run.b.bossHp, 40000 - row.hpLost);
        run.runThrough(119);
        const int n = ringSize[3];
        // Place 0: right tag 0 (slot 0), left tag 1 (slot 1). Place 1 (keepAge
        // 150): right tag 1 (slot 2n), left tag 0 (slot 2n + 1).
        const int slots[4] = {0, 1, 2 * n, 2 * n + 1};
        const int launchT[4] = {120, 120, 150, 150};
        const float sense[4] = {+1, -1, -1, +1};
        float start[4];
        for (int k = 0; k < 4; ++k) start[k] = run.b.bullets[slots[k]].angle;
        for (int t = 120; t <= 230; ++t) {
            run.frame();
            for (int k = 0; k < 4; ++k) {
                const EnemyBullet& e = run.b.bullets[slots[k]];
                if (e.state <= 0) continue;
                SCOPED_TRACE(t);
                SCOPED_TRACE(k);
                const int since = t - launchT[k];  // frames since the launch frame
                if (since < 0) {
                    EXPECT_EQ(e.angle, start[k]);
                    continue;
                }
                if (!row.curls) {
                    EXPECT_EQ(e.keepAge, launchT[k]);
                    EXPECT_EQ(e.angle, start[k]);
                    continue;
                }
                const int turns = since < 60 ? since + 1 : 60;
                float a = start[k];
                for (int i = 0; i < turns; ++i) a = sense[k] > 0 ? a + 0.05f : a - 0.05f;
                EXPECT_EQ(e.angle, a);
                EXPECT_EQ(e.keepAge, 600 + turns);
                EXPECT_EQ(e.speed, 4.0f);
            }
        }
    }

    // A curled talisman held on the field meets the launch rule again at age
    // 660 and curls a second time; after that it flies straight.
    VolleyRun run(7, 0);
    run.frame(20001);
    run.runThrough(119);
    run.frame();
    EnemyBullet& e = run.b.bullets[0];
    ASSERT_EQ(e.keepAge, 601);
    run.runThrough(179);
    ASSERT_EQ(e.keepAge, 660);
    const float straight = e.angle;
    // Bring it to the end of its protection a little early.
    e.age = 659;
    e.speed = 1;
    run.frame();  // sees age 659: nothing
    EXPECT_EQ(e.angle, straight);
    EXPECT_EQ(e.speed, 1.0f);
    run.frame();  // sees age 660 == keepAge: launched again, curling
    EXPECT_EQ(e.speed, 4.0f);
    EXPECT_EQ(e.keepAge, 601);
    EXPECT_EQ(e.angle, straight + 0.05f);
}

// The place sequence starts again at place 0 whenever the phase starts, also
// after a battle that left it elsewhere.
TEST(Phase7Statics, NextPlaceRestartsWithThePhase) {
    VolleyRun run(7, 2);
    run.runThrough(30);  // the schedule has parked places 0 and 1: place 2 is next
    run.restart(2);
    run.frame();
    // The schedule's pair of the first call is place 0 (colour 0, keepAge 240).
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), 5u * 2 * 28);
    const EnemyBullet& scheduled = run.b.bullets[made[4 * 2 * 28]];
    EXPECT_EQ(scheduled.colour, 0);
    EXPECT_EQ(scheduled.keepAge, 240);
    run.runThrough(30);
    EXPECT_EQ(run.b.bullets[run.newBullets()[0]].colour, 2);
}

// With the store full every talisman is left out, and the opening still
// sounds; talismans find the slots that free up.
TEST(Phase7Store, FullStoreSkipsTalismansButKeepsTheSound) {
    VolleyRun run(7, 1);
    run.fillStore();
    for (int i : {17, 4000}) run.b.bullets[i].state = 0;
    SoundLog sounds;
    run.frame();
    EXPECT_EQ(sounds.count(ShotSound1), 1);
    const std::vector<int> made = run.newBullets();
    ASSERT_EQ(made.size(), 2u);
    // The first right and first left talismans of place 0.
    EXPECT_EQ(run.b.bullets[17].tag, 0);
    EXPECT_EQ(run.b.bullets[4000].tag, 1);
    EXPECT_EQ(run.b.bullets[4000].angle, Pi - run.b.bullets[17].angle);
}

// The whole phase: row 7 from the first call, the boss never moves, and the
// phase ends when its 40 seconds run out.
TEST(Phase7Whole, RunsFortySecondsWithTheBossStill) {
    const WholePhase w = runWholePhase(7, 2, 0.0f, 700.0f);
    EXPECT_EQ(w.firstTimeLeft, 40);
    EXPECT_EQ(w.firstHp, 40000);
    EXPECT_EQ(w.firstState, static_cast<int>(BattleState::Active));
    EXPECT_EQ(w.firstEndMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(w.firstMoveMode, 0);
    // The last second ends as the timer reaches 2399, after the call with t = 2398.
    EXPECT_EQ(w.calls, 2399);
    EXPECT_EQ(w.bossMoves, 0);
    EXPECT_EQ(w.bossXAtEnd, 336.0f);
    EXPECT_EQ(w.bossYAtEnd, 150.0f);
}

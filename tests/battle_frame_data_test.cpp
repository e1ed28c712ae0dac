// The fight's data: construction, reset, clearing and the free-slot finders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/Battle.h"
#include "battle/PhaseTable.h"

namespace {

// Construction puts the clock at -120 and timeLeft at -99, while reset puts the clock at -180, so
// these values come only from the constructor.
TEST(BattleData, ConstructionStartsIdleBeforeTheFirstPhase) {
    Battle battle;
    EXPECT_EQ(battle.state, static_cast<int>(BattleState::Idle));
    EXPECT_EQ(battle.phaseTimer, -120);
    EXPECT_EQ(battle.timeLeft, -99);
    EXPECT_EQ(battle.phase, 0);
    EXPECT_EQ(battle.moveMode, 0);
    EXPECT_EQ(battle.endMove, 0);
    EXPECT_EQ(battle.frameResult, 0);
    EXPECT_EQ(battle.backgroundEvent, 0);
    // ASSERT stops at the first busy slot, so a failure names one index rather than every slot of
    // the store.
    for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_EQ(battle.bullets[i].state, 0) << i;
    // Row 19 and the cells beyond a row's tiles hold no picture.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(battle.bulletImage[19][c], 0);
    // These are two sample cells past the end of a row: column 8 of row 0 and column 2 of row 20.
    EXPECT_EQ(battle.bulletImage[0][8], 0);
    EXPECT_EQ(battle.bulletImage[20][2], 0);
}

TEST(BattleData, HitRadiiAreTheNearestFloats) {
    Battle battle;
    // EXPECT_EQ compares exactly, which works only because each side holds the same float literal,
    // rounded once from its decimal.
    const float expected[20] = {5.445f, 3.96f,  3.96f,  4.95f, 4.455f, 8.91f, 10.89f,
                                6.435f, 8.91f,  10.89f, 21.285f, 31.68f, 2.772f, 9.9f,
                                4.95f,  5.94f,  8.91f,  2.97f, 3.96f,  5.445f};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(battle.hitRadius[i], expected[i]) << "row " << i;
    // The float nearest to 5.445, not the double.
    EXPECT_NE(static_cast<double>(battle.hitRadius[0]), 5.445);
}

TEST(BattleData, PhaseNamesComeFromTheTableZeroPadded) {
    Battle battle;
    for (int p = 0; p < Battle::PhaseCount; ++p) {
        EXPECT_STREQ(battle.phaseName[p], phaseTable[p].name) << p;
        // Every byte after the terminator, up to the array's size, must be zero, so the name
        // matches the table byte for byte and not only as a C string.
        size_t len = std::strlen(battle.phaseName[p]);
        for (size_t i = len; i < sizeof battle.phaseName[p]; ++i) ASSERT_EQ(battle.phaseName[p][i], 0);
    }
    // Phases 1, 3, 5, 7, 9 and 11 carry an empty name, and every other phase carries text.
    for (int p : {1, 3, 5, 7, 9, 11}) EXPECT_STREQ(battle.phaseName[p], "") << p;
    for (int p : {0, 2, 4, 6, 8, 10, 12, 13, 14, 15}) EXPECT_GT(std::strlen(battle.phaseName[p]), 0u) << p;
}

TEST(BattleData, PatternTableHoldsThePatternsInOrder) {
    Battle battle;
    const Battle::Pattern expected[16] = {
        &Battle::pattern00, &Battle::pattern01, &Battle::pattern02, &Battle::pattern03,
        &Battle::pattern04, &Battle::pattern05, &Battle::pattern06, &Battle::pattern07,
        &Battle::pattern08, &Battle::pattern09, &Battle::pattern10, &Battle::pattern11,
        &Battle::pattern12, &Battle::pattern13, &Battle::pattern14, &Battle::pattern15,
    };
    // Member function pointers are compared with == inside EXPECT_TRUE, and the index is streamed
    // so a failure names the slot.
    for (int p = 0; p < 16; ++p) EXPECT_TRUE(battle.pattern[p] == expected[p]) << p;
}

TEST(BattleData, PhaseTableRowsByDifficulty) {
    struct Case {
        int phase, difficulty, seconds, hp, state, endMove, mode;
    };
    // Each row gives the phase and difficulty, then the seconds, hit points, state, end move and
    // move mode expected after applyPhaseRow; for example, phase 13 has 40, 50 or 60 seconds on
    // difficulties 0, 1 and 3, always with 1000000 hit points and state 2.
    const Case cases[] = {
        {0, 1, 60, 80000, 1, 0, 2},     {2, 0, 50, 50000, 1, 1, 1},  {7, 2, 40, 40000, 1, 0, 0},
        {8, 3, 50, 50000, 1, 0, 0},     {12, 1, 55, 70000, 1, 2, 1}, {13, 0, 40, 1000000, 2, 1, 1},
        {13, 1, 50, 1000000, 2, 1, 1},  {13, 3, 60, 1000000, 2, 1, 1}, {14, 0, 150, 100000, 1, 3, 1},
        {15, 1, 90, 1000000, 3, 0, 0},  {15, 2, 120, 1000000, 3, 0, 0}, {15, 3, 150, 1000000, 3, 0, 0},
    };
    Battle battle;
    for (const Case& c : cases) {
        // reset stores the difficulty that applyPhaseRow uses to pick a row's seconds, and it
        // clears the fields that the previous case left behind.
        battle.reset(c.difficulty);
        applyPhaseRow(battle, c.phase);
        EXPECT_EQ(battle.timeLeft, c.seconds) << c.phase << "/" << c.difficulty;
        EXPECT_EQ(battle.bossHp, c.hp) << c.phase;
        EXPECT_EQ(battle.bossMaxHp, c.hp) << c.phase;
        EXPECT_EQ(battle.state, c.state) << c.phase;
        EXPECT_EQ(battle.endMove, c.endMove) << c.phase;
        EXPECT_EQ(battle.moveMode, c.mode) << c.phase;
    }
}

TEST(BattleData, ResetPreparesANewGameAndLeavesTheRest) {
    Battle battle;
    // Every field is set away from its reset value, so the checks below show which ones reset
    // writes and which ones it leaves alone.
    battle.state = 20;
    battle.phaseTimer = 77;
    battle.timeLeft = 3;
    battle.graze = 500;
    battle.endMove = 2;
    battle.phase = 9;
    battle.bossHp = battle.bossMaxHp = 1234;
    battle.moveMode = 0;
    battle.bossX = 10;
    battle.bossY = 20;
    battle.moveSpeed = 3;
    battle.moveFrames = 9;
    battle.moveAngle = 1.25f;
    battle.frameResult = 1;
    battle.nameWidth = 88;
    // The bullet is value-initialised first, so the fields not set here start at zero.
    battle.bullets[17] = EnemyBullet{};
    battle.bullets[17].state = 3;
    battle.bullets[17].grazeLeft = 1;
    battle.bullets[17].x = 42;
    battle.lasers[5].state = 1;
    battle.lasers[5].length = 300;
    battle.shikigami[99].state = 11;
    battle.shikigami[99].hp = 7;

    // The argument goes into battle.difficulty, as the check below shows.
    battle.reset(2);

    EXPECT_EQ(battle.state, 0);
    EXPECT_EQ(battle.phaseTimer, -180);
    EXPECT_EQ(battle.timeLeft, -99);
    EXPECT_EQ(battle.graze, 0);
    EXPECT_EQ(battle.endMove, static_cast<int>(EndMove::Enter));
    EXPECT_EQ(battle.difficulty, 2);
    EXPECT_EQ(battle.phase, 0);
    EXPECT_EQ(battle.bossHp, 0);
    EXPECT_EQ(battle.bossMaxHp, 0);
    EXPECT_EQ(battle.moveMode, 1);
    EXPECT_EQ(battle.bossX, 336.0f);
    EXPECT_EQ(battle.bossY, -300.0f);
    EXPECT_EQ(battle.moveSpeed, 0.0f);
    EXPECT_EQ(battle.moveFrames, 0);
    EXPECT_EQ(battle.backgroundEvent, -1);
    // Left as they were.
    EXPECT_EQ(battle.moveAngle, 1.25f);
    EXPECT_EQ(battle.frameResult, 1);
    EXPECT_EQ(battle.nameWidth, 88);
    // In a slot, reset zeroes the state and grazeLeft but keeps the position, the laser length and
    // the hit points, so a freed slot still holds its old data.
    EXPECT_EQ(battle.bullets[17].state, 0);
    EXPECT_EQ(battle.bullets[17].grazeLeft, 0);
    EXPECT_EQ(battle.bullets[17].x, 42.0f);
    EXPECT_EQ(battle.lasers[5].state, 0);
    EXPECT_EQ(battle.lasers[5].length, 300.0f);
    EXPECT_EQ(battle.shikigami[99].state, 0);
    EXPECT_EQ(battle.shikigami[99].hp, 7);
}

TEST(BattleData, ClearBulletsFreesEveryBulletButNoLaserOrShikigami) {
    Battle battle;
    battle.reset(1);
    // States 1 to 4 cover each busy value, and slot 9999 tests the far end of the bullet store.
    for (int s = 1; s <= 4; ++s) battle.bullets[s].state = s;
    battle.bullets[9999].state = 3;
    battle.lasers[0].state = 1;
    battle.shikigami[0].state = 12;
    battle.clearBullets();
    for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_EQ(battle.bullets[i].state, 0) << i;
    EXPECT_EQ(battle.lasers[0].state, 1);
    EXPECT_EQ(battle.shikigami[0].state, 12);
}

// The three finders share one rule; run it over each store.
class FinderTest : public ::testing::TestWithParam<int> {
protected:
    // Parameter 0, 1 or 2 selects the bullets, the lasers or the shikigami, and each helper below
    // switches on it.
    Battle battle;
    int capacity() const {
        switch (GetParam()) {
        case 0: return Battle::BulletCapacity;
        case 1: return Battle::LaserCapacity;
        default: return Battle::ShikigamiCapacity;
        }
    }
    // It returns a reference, so the test writes straight into the chosen slot's state.
    int& stateOf(int i) {
        switch (GetParam()) {
        case 0: return battle.bullets[i].state;
        case 1: return battle.lasers[i].state;
        default: return battle.shikigami[i].state;
        }
    }
    int find() const {
        switch (GetParam()) {
        case 0: return battle.findFreeBullet();
        case 1: return battle.findFreeLaser();
        default: return battle.findFreeShikigami();
        }
    }
};

TEST_P(FinderTest, ReturnsTheLowestFreeSlotOrMinusOneWhenFull) {
    battle.reset(0);
    EXPECT_EQ(find(), 0);
    // The states cycle 1, 2, 3, so the store is full of mixed busy values.
    for (int i = 0; i < capacity(); ++i) stateOf(i) = 1 + i % 3;
    EXPECT_EQ(find(), -1);
    // Any non-zero state is taken, negative ones too.
    stateOf(6) = 0;
    // A state of -1 still counts as taken, so the lowest free slot is 6 and not 5.
    stateOf(5) = -1;
    EXPECT_EQ(find(), 6);
    stateOf(5) = 0;
    EXPECT_EQ(find(), 5);
    stateOf(5) = 1;
    stateOf(6) = 1;
    // With only the last slot free, the search must reach capacity() - 1.
    stateOf(capacity() - 1) = 0;
    EXPECT_EQ(find(), capacity() - 1);
}

// This gives each instance a readable suffix, such as
// Stores/FinderTest.ReturnsTheLowestFreeSlotOrMinusOneWhenFull/Lasers.
std::string storeName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Bullets", "Lasers", "Shikigami"};
    return names[info.param];
}

// Three instances run, one for each store.
INSTANTIATE_TEST_SUITE_P(Stores, FinderTest, ::testing::Values(0, 1, 2), storeName);

}  // namespace

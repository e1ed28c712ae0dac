// The final spell card's order of sub-patterns: sub-pattern 1 first, then
// middle ones drawn without repetition, then sub-pattern 10 for the last
// fifteen seconds; and the card played whole through Battle::update.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern15_support.h"

using namespace phase15;

namespace {

// What the draws of a seed must give: at segment k a draw of RandomUpTo(8 - k)
// picks the (r + 1)-th smallest middle sub-pattern not yet played. The first
// frame of sub-pattern 9 draws two directions of its own before the next
// segment's draw when only its first frame is made, 360 when it runs whole.
std::vector<int> expectedSequence(int d, std::uint32_t seed, int drawsOfNine = 2) {
    platform::seedRandom(seed);
    std::vector<int> seq{1};
    for (int k = 1; k <= 2 * d + 2; ++k) {
        std::vector<int> left;
        for (int m = 2; m <= 9; ++m)
            if (std::find(seq.begin(), seq.end(), m) == seq.end()) left.push_back(m);
        const int r = RandomUpTo(8 - k);
        seq.push_back(left.at(r));
        if (left[r] == 9)
            for (int i = 0; i < drawsOfNine; ++i) RandomUpTo(62831);
    }
    seq.push_back(10);
    return seq;
}

// Each segment's first call made on its own: the sequence depends only on
// the clock, the seconds left and the card's statics.
std::vector<int> playedSequence(int d, std::uint32_t seed) {
    FinaleRun run(d);
    platform::seedRandom(seed);
    run.frame();
    std::vector<int> seq{subPatternOfFirstFrame(run.b)};
    for (int k = 1; k <= 2 * d + 3; ++k) {
        run.clearStore();
        run.jumpToSegment(k);
        seq.push_back(subPatternOfFirstFrame(run.b));
    }
    return seq;
}

}  // namespace

TEST(Phase15Sequence, MiddleSubPatternsAreDrawnWithoutRepetitionAndTenCloses) {
    for (int d = 1; d <= 3; ++d) {
        std::set<std::vector<int>> orders;
        std::set<int> everRun;
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE("d " + std::to_string(d) + " seed " + std::to_string(seed));
            const std::vector<int> seq = playedSequence(d, seed);
            ASSERT_EQ(seq, expectedSequence(d, seed));
            ASSERT_EQ(seq.size(), static_cast<std::size_t>(2 * d + 4));
            EXPECT_EQ(seq.front(), 1);
            EXPECT_EQ(seq.back(), 10);
            const std::set<int> middle(seq.begin() + 1, seq.end() - 1);
            EXPECT_EQ(middle.size(), seq.size() - 2);
            EXPECT_GE(*middle.begin(), 2);
            EXPECT_LE(*middle.rbegin(), 9);
            orders.insert(seq);
            everRun.insert(middle.begin(), middle.end());
        }
        EXPECT_GT(orders.size(), 10u);
        EXPECT_EQ(everRun.size(), 8u);
    }
}

// A new card starts its sequence afresh, whatever the last one left behind.
TEST(Phase15Sequence, FirstCallResetsTheSequence) {
    const std::vector<int> first = playedSequence(3, 7);
    const std::vector<int> again = playedSequence(3, 7);
    EXPECT_EQ(first, again);
    // A Normal card after a Lunatic one still draws from all eight.
    EXPECT_EQ(playedSequence(1, 11), expectedSequence(1, 11));
}

// Normal played through the battle frame: the card starts with its row, the
// boss never moves or loses hit points, each segment start switches the
// sub-pattern, and the phase ends after the call with t = 5398, which makes
// the boss Defeated; the next frame frees everything.
TEST(Phase15Sequence, NormalRunsNinetySecondsThroughBattleUpdate) {
    Battle b;
    static PlayerShot shots[Player::ShotCapacity] = {};
    b.reset(1);
    b.phase = 15;
    b.phaseTimer = 0;
    b.endMove = 0;
    b.bossX = 336;
    b.bossY = 360;
    const std::vector<int> expected = expectedSequence(1, 3, 360);
    platform::seedRandom(3);

    std::vector<int> seen;
    int peak = 0;
    int t = 0;
    for (; b.state != static_cast<int>(BattleState::Defeated); ++t) {
        ASSERT_LT(t, 6000);
        ASSERT_EQ(b.phaseTimer, t);
        b.update(shots, 0, 0, 0, 40, 680);
        if (t == 0) {
            EXPECT_EQ(b.timeLeft, 90);
            EXPECT_EQ(b.bossMaxHp, 1000000);
            EXPECT_EQ(b.state, static_cast<int>(BattleState::Ghost));
            EXPECT_EQ(b.endMove, static_cast<int>(EndMove::None));
            EXPECT_EQ(b.moveMode, 0);
        }
        EXPECT_EQ(b.bossHp, t == 5398 ? 0 : 1000000);
        if (t % 900 == 0) seen.push_back(subPatternOfFirstFrame(b));
        int live = 0;
        for (int i = 0; i < Battle::BulletCapacity; ++i) live += b.bullets[i].state > 0;
        peak = std::max(peak, live);
    }
    EXPECT_EQ(t, 5399);  // the last call had t = 5398
    EXPECT_EQ(b.bossX, 336.0f);
    EXPECT_EQ(b.bossY, 360.0f);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen, expected);
    EXPECT_GT(peak, 500);
    EXPECT_LT(peak, Battle::BulletCapacity);

    b.update(shots, 0, 0, 0, 40, 680);
    EXPECT_EQ(b.state, static_cast<int>(BattleState::Cleared));
    for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_EQ(b.bullets[i].state, 0);
}

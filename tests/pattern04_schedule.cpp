// Phase 4's timetable: bursts, sounds and boss moves frame by frame, and the
// whole card run through the battle frame.
#include <gtest/gtest.h>

#include "pattern_support.h"

using namespace pattern_support;

// Two bursts every 720 frames, one sound each, and a random boss move every
// 300 frames from t = 210; nothing on the frames between.
TEST(Phase4Schedule, BurstsSoundsAndMovesFrameByFrame) {
    PhaseRun run(4, 1);
    nameSounds(run.b);
    SoundLog sounds;
    for (int t = 0; t <= 1460; ++t) {
        ASSERT_EQ(run.b.phaseTimer, t);
        run.frame();
        SCOPED_TRACE(t);
        const bool burst = t % 360 == 0;
        ASSERT_EQ(run.newBullets().size(), burst ? 140u : 0u);
        ASSERT_EQ(sounds.names(), burst ? "shot1" : "");
        // A move of 60 frames, one of which the phase step has just made.
        ASSERT_EQ(run.b.moveFrames == 59, t % 300 == 210);
    }
}

// Through Battle::update: the card writes its row on its first frame and
// runs its 50 seconds out when nobody shoots, leaving the stores empty.
TEST(Phase4Schedule, WholeCardThroughTheBattleFrame) {
    const WholePhase w = runWholePhase(4, 2, 40, 680);
    EXPECT_EQ(w.firstTimeLeft, 50);
    EXPECT_EQ(w.firstHp, 60000);
    EXPECT_EQ(w.firstState, static_cast<int>(BattleState::Active));
    EXPECT_EQ(w.firstEndMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(w.firstMoveMode, 1);
    EXPECT_EQ(w.calls, 50 * 60 - 1);
    EXPECT_EQ(w.lastTimer, 50 * 60 - 2);
    EXPECT_EQ(w.nextPhase, 5);
    EXPECT_EQ(w.liveAfter, 0);
}

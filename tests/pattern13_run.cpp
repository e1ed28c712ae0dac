// The bullet-graph card played whole through Battle::update: it starts with
// its row, keeps its ten-second segments while its seconds last, and ends by
// time alone.
#include <gtest/gtest.h>

#include "battle/Player.h"
#include "battle/PlayerShot.h"
#include "pattern13_support.h"

using namespace phase13;

TEST(Phase13Run, WholeCardThroughTheBattleFrame) {
    struct Case {
        int d;
        int lastCall;  // the call whose phase step runs the seconds out
    };
    for (Case c : {Case{0, 2398}, Case{1, 2998}}) {
        SCOPED_TRACE(c.d);
        Battle b;
        b.reset(c.d);
        b.phase = 13;
        static PlayerShot shots[Player::ShotCapacity] = {};
        while (b.phaseTimer < 0) b.update(shots, 0, 0, 0, 336, 640);
        const float bossX = b.bossX, bossY = b.bossY;

        int lastCall = -1;
        int segmentsPlotted = 0;
        while (b.phase == 13) {
            const int t = b.phaseTimer;
            ASSERT_EQ(t, lastCall + 1);
            b.update(shots, 0, 0, 0, 336, 640);
            lastCall = t;
            if (b.phase != 13) break;
            ASSERT_EQ(b.state, static_cast<int>(BattleState::Hidden));
            ASSERT_EQ(b.bossX, bossX);
            ASSERT_EQ(b.bossY, bossY);
            const int u = t % 600;
            int graph = 0, current = 0, lasers = 0;
            for (int i = 0; i < Battle::BulletCapacity; ++i) {
                if (b.bullets[i].state <= 0) continue;
                graph += b.bullets[i].tag >= 1 && b.bullets[i].tag <= 9;
                current += b.bullets[i].tag == t / 600 + 1;
            }
            for (int i = 0; i < Battle::LaserCapacity; ++i) lasers += b.lasers[i].state > 0;
            // Points live from the first plot until the burst; lasers from the
            // burst for four seconds.
            ASSERT_EQ(graph > 0, u < 300) << "t = " << t;
            if (u < 300 || u >= 540) {
                ASSERT_EQ(lasers, 0) << "t = " << t;
            }
            ASSERT_EQ(current, graph);  // only this segment's graph
            if (u == 299) ++segmentsPlotted;
        }
        EXPECT_EQ(lastCall, c.lastCall);
        EXPECT_EQ(segmentsPlotted, c.d == 0 ? 4 : 5);
        EXPECT_EQ(b.phase, 14);
        EXPECT_EQ(b.phaseTimer, -180);
        EXPECT_EQ(b.state, static_cast<int>(BattleState::Idle));
        for (int i = 0; i < Battle::BulletCapacity; ++i) ASSERT_EQ(b.bullets[i].state, 0);
        for (int i = 0; i < Battle::LaserCapacity; ++i) ASSERT_EQ(b.lasers[i].state, 0);
        EXPECT_GT(b.moveFrames, 0);  // off to the top
    }
}

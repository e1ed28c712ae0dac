// The phase clock, boss moves and the end of a phase, driven through
// Battle::stepPhase and Battle::update with no pattern in the way.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/Battle.h"
#include "battle/PhaseTable.h"
#include "battle/Player.h"
#include "battle/PlayerShot.h"

namespace {

// These are the battle.state values that the tests compare as plain ints.
constexpr int Idle = 0, Active = 1, Defeated = 10, Cleared = 20;

class PhaseTest : public ::testing::Test {
protected:
    Battle battle;
    // The shots are zero-initialised, so update finds no active shot unless a test sets one.
    PlayerShot shots[Player::ShotCapacity] = {};

    // Every test starts from reset(1): clock at -180, boss at (336, -300), entry move pending.
    void SetUp() override { battle.reset(1); }

    // A phase as its pattern would start it, timer at 0 after the first call.
    void startPhase(int phase) {
        battle.phase = phase;
        battle.phaseTimer = 0;
        // The row sets the seconds, hit points, state and move mode, just as the construction test
        // checks.
        applyPhaseRow(battle, phase);
    }

    // Steps until the phase has ended; returns the number of frames on which
    // the pattern would have run (timer 0 and up before the step).
    int runOutPhase() {
        int calls = 0;
        while (battle.state != Idle && battle.state != Defeated) {
            // This counts only the steps where the timer is 0 or higher before the step, because
            // those are the frames on which a pattern would have run.
            if (battle.phaseTimer >= 0) ++calls;
            battle.stepPhase(0, 0);
            // The cap ends a phase that never finishes, so the test fails instead of hanging.
            if (calls > 100000) break;
        }
        return calls;
    }

    void step(int frames, int talkState = 0) {
        // talkState is passed unchanged on every frame, so a non-zero value holds the dialogue for
        // the whole run.
        for (int i = 0; i < frames; ++i) battle.stepPhase(0, talkState);
    }
};

TEST_F(PhaseTest, SecondsBeforeTheFirstPhaseNeverCountDown) {
    // Starting at -180, 180 steps bring the timer to 0, and timeLeft stays at -99 on every one of
    // them.
    for (int i = 0; i < 180; ++i) {
        battle.stepPhase(0, 0);
        ASSERT_EQ(battle.timeLeft, -99) << "timer " << battle.phaseTimer;
    }
    EXPECT_EQ(battle.phaseTimer, 0);
    EXPECT_EQ(battle.state, Idle);
    EXPECT_EQ(battle.phase, 0);
}

TEST_F(PhaseTest, OpeningDialogueHoldsTheClockButNotTheBossMove) {
    battle.moveBossTo(336.0f, 0.0f, 10);
    // The dialogue holds the timer at -180, but the 10-frame move still runs 5 frames, and the
    // boss leaves y = -300.
    step(5, 1);
    EXPECT_EQ(battle.phaseTimer, -180);
    EXPECT_EQ(battle.moveFrames, 5);
    EXPECT_GT(battle.bossY, -300.0f);
}

TEST_F(PhaseTest, BossEntersAtMinus120AndArrivesAtMinus60) {
    // 59 steps take the timer from -180 to -121 with the entry still pending; the next step starts
    // a 60-frame move, and 60 more steps finish it at (336, 150) with the timer at -60.
    step(59);
    EXPECT_EQ(battle.phaseTimer, -121);
    EXPECT_EQ(battle.endMove, static_cast<int>(EndMove::Enter));
    step(1);
    EXPECT_EQ(battle.endMove, static_cast<int>(EndMove::None));
    EXPECT_EQ(battle.moveFrames, 60);
    step(60);
    EXPECT_EQ(battle.phaseTimer, -60);
    EXPECT_EQ(battle.moveFrames, 0);
    EXPECT_NEAR(battle.bossX, 336.0f, 1e-3);
    EXPECT_NEAR(battle.bossY, 150.0f, 1e-3);
}

TEST_F(PhaseTest, APhaseThatRunsOutGetsSixtyTimesItsSecondsLessOneCalls) {
    struct Case {
        int phase, difficulty, seconds;
    };
    // For example, phase 1 on difficulty 1 lasts 40 seconds, which gives 60 * 40 - 1 = 2399
    // pattern calls before the phase advances.
    for (Case c : {Case{1, 1, 40}, Case{0, 0, 60}, Case{13, 1, 50}, Case{12, 3, 55}}) {
        battle.reset(c.difficulty);
        startPhase(c.phase);
        EXPECT_EQ(runOutPhase(), 60 * c.seconds - 1) << c.phase;
        EXPECT_EQ(battle.phase, c.phase + 1);
        EXPECT_EQ(battle.phaseTimer, -180);
        EXPECT_EQ(battle.timeLeft, 0);
        EXPECT_EQ(battle.bossHp, 0);  // the bar empties
    }
}

TEST_F(PhaseTest, ZeroHitPointsBetweenPhasesEndNothing) {
    startPhase(1);
    runOutPhase();
    int phase = battle.phase;
    // 170 steps stay inside the 180-frame gap, so zero hit points there do not end another phase.
    step(170);
    EXPECT_EQ(battle.phase, phase);
    EXPECT_EQ(battle.state, Idle);
    EXPECT_EQ(battle.bossHp, 0);
}

TEST_F(PhaseTest, DamageEndsAPhaseAndFreesEveryStore) {
    startPhase(3);
    battle.bullets[4].state = 3;
    battle.lasers[2].state = 1;
    battle.shikigami[1].state = 11;
    // Phase 3 has 40000 hit points, so 39999 damage leaves 1; the next 5 damage ends the phase,
    // and the hit points stop at 0 rather than -4.
    battle.stepPhase(39999, 0);
    EXPECT_EQ(battle.state, Active);
    EXPECT_EQ(battle.bossHp, 1);
    battle.stepPhase(5, 0);
    EXPECT_EQ(battle.state, Idle);
    EXPECT_EQ(battle.bossHp, 0);
    EXPECT_EQ(battle.phase, 4);
    EXPECT_EQ(battle.bullets[4].state, 0);
    EXPECT_EQ(battle.lasers[2].state, 0);
    EXPECT_EQ(battle.shikigami[1].state, 0);
    // Phase 3 ends with a move to the top.
    EXPECT_EQ(battle.moveFrames, 120);
}

// The end move of each kind, from where the boss stands.
TEST_F(PhaseTest, EndMovesGoWhereTheirKindSays) {
    struct Case {
        int endMove;
        float fromX, fromY;
        int frames;
        float toX, toY;
    };
    // The x = 336 and x = 335.9 rows show that end move 2 sends the boss to 772 from x of 336 or
    // more and to -100 from smaller x; kinds 0 and 100 make no move.
    const Case cases[] = {
        {1, 500, 300, 120, 336, 150},  {2, 336, 150, 60, 772, -200}, {2, 335.9f, 150, 60, -100, -200},
        {2, 600, 100, 60, 772, -200},  {3, 100, 100, 120, 336, 360}, {0, 123, 45, 0, 123, 45},
        {100, 123, 45, 0, 123, 45},
    };
    for (const Case& c : cases) {
        battle.reset(1);
        startPhase(4);
        battle.endMove = c.endMove;
        battle.bossX = c.fromX;
        battle.bossY = c.fromY;
        // The 17 frames are replaced by the end move's own count, or by 0 when the kind makes no
        // move.
        battle.moveFrames = 17;  // a move in progress is dropped
        battle.stepPhase(1000000, 0);
        ASSERT_EQ(battle.phase, 5);
        EXPECT_EQ(battle.moveFrames, c.frames) << c.endMove;
        // The extra 5 frames check that the boss stays on the target once moveFrames reaches 0.
        step(c.frames + 5);
        EXPECT_NEAR(battle.bossX, c.toX, 2e-3) << c.endMove << " from " << c.fromX;
        EXPECT_NEAR(battle.bossY, c.toY, 2e-3) << c.endMove << " from " << c.fromX;
    }
}

TEST_F(PhaseTest, ModeZeroHoldsAPendingMoveUntilALaterModeReleasesIt) {
    startPhase(6);  // ends with a move to the top
    battle.bossX = 500;
    battle.bossY = 300;
    battle.stepPhase(1000000, 0);
    ASSERT_EQ(battle.moveFrames, 120);
    // In mode 0 both the frame count and the position stay frozen; switching to mode 1 finishes
    // the move in its 120 frames.
    battle.moveMode = 0;  // as phase 7 would set it
    step(200);
    EXPECT_EQ(battle.moveFrames, 120);
    EXPECT_EQ(battle.bossX, 500.0f);
    EXPECT_EQ(battle.bossY, 300.0f);
    battle.moveMode = 1;
    step(120);
    EXPECT_EQ(battle.moveFrames, 0);
    EXPECT_NEAR(battle.bossX, 336.0f, 1e-3);
    EXPECT_NEAR(battle.bossY, 150.0f, 1e-3);
}

TEST_F(PhaseTest, ModeTwoReturnAtMinus90ReplacesTheEndMove) {
    startPhase(0);  // mode 2
    battle.endMove = static_cast<int>(EndMove::ToCentre);
    battle.bossX = 100;
    battle.bossY = 100;
    battle.stepPhase(1000000, 0);
    ASSERT_EQ(battle.phaseTimer, -180);
    // The end move's 120 frames run down to 31 by timer -91; at -90, mode 2 replaces it with a
    // 60-frame return to (336, 150).
    step(89);
    EXPECT_EQ(battle.phaseTimer, -91);
    EXPECT_EQ(battle.moveFrames, 31);
    step(1);
    EXPECT_EQ(battle.moveFrames, 60);
    step(60);
    EXPECT_NEAR(battle.bossX, 336.0f, 1e-3);
    EXPECT_NEAR(battle.bossY, 150.0f, 1e-3);
}

TEST_F(PhaseTest, PhaseFifteenEndsInDefeatWithoutMoveOrAdvance) {
    startPhase(15);
    battle.bossX = 200;
    battle.bullets[0].state = 1;
    // The phase is set to its last second, at timer 58; one step moves the timer to 59 and ends
    // the phase in Defeated. Phase 15 stays current, no move starts, and the bullets are kept.
    battle.timeLeft = 1;
    battle.phaseTimer = 58;
    battle.stepPhase(0, 0);
    EXPECT_EQ(battle.state, Defeated);
    EXPECT_EQ(battle.phase, 15);
    EXPECT_EQ(battle.phaseTimer, 59);
    EXPECT_EQ(battle.moveFrames, 0);
    EXPECT_EQ(battle.bullets[0].state, 1);
}

TEST_F(PhaseTest, EasyEndsAfterPhaseFourteenWithItsEndMoveNeverMade) {
    battle.reset(0);
    startPhase(14);  // ends with a move to the centre
    battle.bossX = 100;
    battle.bossY = 100;
    battle.bullets[0].state = 1;
    // On Easy, damage that ends phase 14 gives Defeated and phase 15 at once; the 120-frame centre
    // move is queued and the bullets are freed.
    battle.stepPhase(1000000, 0);
    EXPECT_EQ(battle.state, Defeated);
    EXPECT_EQ(battle.phase, 15);
    EXPECT_EQ(battle.phaseTimer, -180);
    EXPECT_EQ(battle.moveFrames, 120);
    EXPECT_EQ(battle.bullets[0].state, 0);

    int results[301] = {};
    // update never runs the queued move, so the boss stays at (100, 100); the 301st call is the
    // first to return Cleared.
    for (int f = 0; f < 301; ++f) results[f] = battle.update(shots, 0, 0, 0, 336, 600);
    EXPECT_EQ(battle.bossX, 100.0f);
    EXPECT_EQ(battle.bossY, 100.0f);
    EXPECT_EQ(battle.moveFrames, 120);
    for (int f = 0; f < 300; ++f) ASSERT_EQ(results[f], 0) << f;
    EXPECT_EQ(results[300], static_cast<int>(FrameResult::Cleared));
}

TEST_F(PhaseTest, ClearSequenceRunsThreeHundredFramesAfterTheDefeat) {
    startPhase(15);
    battle.state = Defeated;
    battle.bullets[9].state = 3;
    battle.lasers[9].state = 1;
    battle.shikigami[9].state = 12;
    // The first update after the defeat switches to Cleared, sets the timer to 0 and frees all
    // three stores. After 299 more calls that return 0, the 300th returns Cleared and goes back to
    // Idle.
    EXPECT_EQ(battle.update(shots, 0, 0, 0, 336, 600), 0);
    EXPECT_EQ(battle.state, Cleared);
    EXPECT_EQ(battle.phaseTimer, 0);
    EXPECT_EQ(battle.bullets[9].state, 0);
    EXPECT_EQ(battle.lasers[9].state, 0);
    EXPECT_EQ(battle.shikigami[9].state, 0);
    for (int t = 1; t < 300; ++t) {
        ASSERT_EQ(battle.update(shots, 0, 0, 0, 336, 600), 0) << t;
        ASSERT_EQ(battle.state, Cleared);
    }
    EXPECT_EQ(battle.update(shots, 0, 0, 0, 336, 600), static_cast<int>(FrameResult::Cleared));
    EXPECT_EQ(battle.state, Idle);
    EXPECT_EQ(battle.frameResult, static_cast<int>(FrameResult::Cleared));
    EXPECT_EQ(battle.phaseTimer, 300);
}

TEST_F(PhaseTest, BombBeamFreesOnlyNormalAndFaintBullets) {
    battle.state = Cleared;  // the beam works whatever the state
    battle.phaseTimer = 0;
    // Bomb values 0, -1 and 2 free nothing; value 1 frees states 1 and 2 but leaves states 3 and
    // 4.
    for (int bomb : {0, -1, 2, 1}) {
        for (int s = 0; s <= 4; ++s) battle.bullets[s].state = s;
        battle.update(shots, 0, bomb, 0, 336, 600);
        const int expected[5] = {0, bomb == 1 ? 0 : 1, bomb == 1 ? 0 : 2, 3, 4};
        for (int s = 0; s <= 4; ++s) EXPECT_EQ(battle.bullets[s].state, expected[s]) << "bomb " << bomb;
    }
}

TEST_F(PhaseTest, ShotsHitSolidShikigamiEvenAfterTheyFall) {
    battle.state = Cleared;
    battle.phaseTimer = 0;
    auto shikigami = [&](int i, int state, float x, float radius, int hp) {
        battle.shikigami[i] = Shikigami{};
        battle.shikigami[i].state = state;
        battle.shikigami[i].x = x;
        battle.shikigami[i].y = 100;
        battle.shikigami[i].radius = radius;
        battle.shikigami[i].hp = hp;
    };
    auto shot = [&](int k, float x, int damage) {
        shots[k].active = 1;
        shots[k].x = x;
        shots[k].y = 100;
        shots[k].damage = damage;
    };
    // Shikigami 0 takes two hits of 24, so its hp goes 20 - 48 = -28. Shot 2 is exactly 10 away,
    // equal to the radius, so it misses. Shikigami 2 drops to 86 and stays in state 12.
    shikigami(0, 11, 100, 10, 20);  // freed by the first shot, still soaks up the rest
    shikigami(1, 2, 300, 10, 20);   // not solid: shots pass
    shikigami(2, 12, 500, 10, 100);
    shot(0, 105, 24);
    shot(1, 95, 24);
    shot(2, 110, 24);  // exactly on the radius: a miss
    shot(3, 300, 24);
    shot(4, 500, 14);
    battle.update(shots, 0, 0, 0, 336, 600);
    EXPECT_EQ(battle.shikigami[0].state, 0);
    EXPECT_EQ(battle.shikigami[0].hp, 20 - 48);
    EXPECT_EQ(shots[0].active, 0);
    EXPECT_EQ(shots[1].active, 0);
    EXPECT_EQ(shots[2].active, 1);
    EXPECT_EQ(shots[3].active, 1);
    EXPECT_EQ(battle.shikigami[1].hp, 20);
    EXPECT_EQ(battle.shikigami[2].state, 12);
    EXPECT_EQ(battle.shikigami[2].hp, 86);
    EXPECT_EQ(shots[4].active, 0);
}

TEST_F(PhaseTest, PatternWaitsForTheDialogueAndTheClock) {
    // With the dialogue running nothing advances but the boss move.
    for (int i = 0; i < 300; ++i) battle.update(shots, 0, 0, 1, 336, 600);
    EXPECT_EQ(battle.phaseTimer, -180);
    EXPECT_EQ(battle.state, Idle);
    // Without it, the first pattern call comes after 180 frames and starts phase 0.
    for (int i = 0; i < 180; ++i) battle.update(shots, 0, 0, 0, 336, 600);
    EXPECT_EQ(battle.phaseTimer, 0);
    EXPECT_EQ(battle.state, Idle);
    battle.update(shots, 0, 0, 0, 336, 600);
    EXPECT_EQ(battle.state, Active);
    EXPECT_EQ(battle.phaseTimer, 1);
    EXPECT_EQ(battle.timeLeft, 60);
}

}  // namespace

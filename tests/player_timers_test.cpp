// Bombs, deaths, respawning and the end of the game, counted in updates.
#include "platform/device.h"
#include "tests/player_support.h"

using namespace player_test;
using B = PadButton;

namespace {

constexpr int Normal = static_cast<int>(PlayerState::Normal);
constexpr int Respawning = static_cast<int>(PlayerState::Respawning);
constexpr int GameOver = static_cast<int>(PlayerState::GameOver);

}  // namespace

TEST_F(PlayerTest, InvincibleForTheFirst180Updates) {
    for (int i = 0; i < 180; ++i) step({}, Hit);
    EXPECT_EQ(p.lives, 3);
    step({}, Hit);
    EXPECT_EQ(p.lives, 2);
}

TEST_F(PlayerTest, BombTimers) {
    EXPECT_EQ(step({B::Cancel}, 0, Active), 100);
    EXPECT_EQ(p.bombs, 2);
    EXPECT_EQ(p.bombActive, 1);
    EXPECT_EQ(p.invincibleFrames, 300);

    // The beam: the bomb's update and the 179 after it, 100 a frame.
    for (int n = 1; n <= 178; ++n) step({}, 0, Active);
    EXPECT_EQ(step({}, 0, Active), 100);  // 179th
    EXPECT_EQ(step({}, 0, Active), 0);    // 180th: the beam is off
    EXPECT_EQ(p.bombActive, 0);

    for (int n = 181; n <= 238; ++n) step({}, 0, Active);
    step({B::Cancel}, 0, Active);  // 239th: too early
    EXPECT_EQ(p.bombs, 2);
    step({B::Cancel}, 0, Active);  // 240th: allowed, but Cancel is only held
    EXPECT_EQ(p.bombs, 2);
    step({}, 0, Active);
    step({B::Cancel}, 0, Active);  // a fresh press
    EXPECT_EQ(p.bombs, 1);
}

TEST_F(PlayerTest, BeamDealsNothingToAnInactiveBoss) {
    const int states[] = {0, 2, 3, 10, 20};
    for (int s : states) {
        p.bombActive = 1;
        p.bombTimer = -200;
        EXPECT_EQ(step({}, 0, s), 0) << s;
    }
}

TEST_F(PlayerTest, BombBlocksHitsFor300UpdatesAndVolleysFor239) {
    p.invincibleFrames = -10;
    step({B::Cancel, B::Decide});  // the bomb; no volley in its frame
    EXPECT_EQ(activeShots(), 0);
    const int framesBefore = p.shotFrames;
    for (int n = 1; n <= 239; ++n) step({B::Decide});
    EXPECT_EQ(p.shotFrames, framesBefore);
    EXPECT_EQ(activeShots(), 0);
    step({B::Decide});  // 240th: the count resumes
    EXPECT_EQ(p.shotFrames, framesBefore + 1);

    for (int n = 241; n <= 299; ++n) step();
    step({}, Hit);  // 300th: still invincible
    EXPECT_EQ(p.lives, 3);
    step({}, Hit);  // 301st
    EXPECT_EQ(p.lives, 2);
}

TEST_F(PlayerTest, NoBombWithoutBombsOrDuringTheOpeningDialogue) {
    p.bombs = 0;
    p.shotFrames = 2;
    step({B::Cancel, B::Decide});
    EXPECT_EQ(p.bombActive, 0);
    EXPECT_EQ(activeShots(), 7);  // the volley runs as usual

    p.bombs = 3;
    p.x = 300;
    releaseAll();
    step({B::Cancel, B::Decide, B::Left}, 0, Idle, 1);
    EXPECT_EQ(p.bombs, 3);
    EXPECT_EQ(p.shotFrames, 3);  // volley step skipped: count kept
    EXPECT_EQ(p.x, 294);         // but the ship moves
}

TEST_F(PlayerTest, DeathRespawnSequence) {
    p.invincibleFrames = -10;
    p.bombs = 1;
    p.x = 100;
    p.y = 100;
    p.shotFrames = 5;
    step({B::Left, B::Slow}, Hit);
    EXPECT_EQ(p.lives, 2);
    EXPECT_EQ(p.state, Respawning);
    EXPECT_EQ(p.x, 336);  // the hit frame moves nothing
    EXPECT_EQ(p.y, 670);
    EXPECT_EQ(p.bombs, 3);
    EXPECT_EQ(p.bombActive, -1);
    EXPECT_EQ(p.invincibleFrames, 420);
    // The options are placed around the new position in the same frame.
    EXPECT_NEAR(p.options[1].y, 670 + 49 + 10, 1e-3);

    int n = 0;
    auto runTo = [&](int last, std::vector<PadButton> held = {}, int result = 0) {
        while (n < last) {
            step(held, result);
            ++n;
        }
    };

    runTo(89);
    EXPECT_EQ(p.bombActive, -1);
    runTo(90);
    EXPECT_EQ(p.bombActive, 0);

    runTo(148);
    step({B::Cancel, B::Decide});  // 149th: still blocked
    ++n;
    EXPECT_EQ(p.bombs, 3);
    EXPECT_EQ(p.shotFrames, 5);
    step({B::Decide});  // 150th: volleys possible again
    ++n;
    EXPECT_EQ(p.shotFrames, 6);
    step({B::Cancel});  // 151st: and bombs
    ++n;
    EXPECT_EQ(p.bombs, 2);
    EXPECT_EQ(p.state, Respawning);

    // Respawning ignores hits, whatever the invincibility.
    p.invincibleFrames = -100;
    runTo(300, {}, Hit);
    EXPECT_EQ(p.state, Respawning);
    EXPECT_EQ(p.lives, 2);
    runTo(301);
    EXPECT_EQ(p.state, Normal);
}

TEST_F(PlayerTest, DeathGrants420UpdatesOfInvincibility) {
    p.invincibleFrames = -10;
    step({}, Hit);
    for (int n = 1; n <= 419; ++n) step();
    step({}, Hit);  // 420th after the death
    EXPECT_EQ(p.lives, 2);
    step({}, Hit);  // 421st
    EXPECT_EQ(p.lives, 1);
}

// While Normal, a hit report that costs no life (invincible) still costs that
// frame's volley; while Respawning the report is ignored, volley and all.
TEST_F(PlayerTest, HitWhileInvincibleCostsOnlyTheVolleyAndOnlyWhileNormal) {
    const struct {
        const char* name;
        int state, stateTimer;
        bool volleyHeldBack;
    } cases[] = {
        {"normal", Normal, 50, true},
        {"respawning", Respawning, -100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.clearShots();
        releaseAll();
        p.state = c.state;
        p.stateTimer = c.stateTimer;
        p.bombTimer = 10;
        p.invincibleFrames = 100;
        p.shotFrames = 2;
        step({B::Decide}, Hit);
        EXPECT_EQ(p.lives, 3);
        EXPECT_EQ(p.state, c.state);
        EXPECT_EQ(p.shotFrames, c.volleyHeldBack ? 2 : 3);
        EXPECT_EQ(activeShots(), c.volleyHeldBack ? 0 : 7);
        if (!c.volleyHeldBack) continue;
        step({B::Decide});
        EXPECT_EQ(activeShots(), 7);
    }
}

TEST_F(PlayerTest, GameOverReturnsMinus999OnThe60thUpdate) {
    p.lives = 0;
    p.invincibleFrames = -10;
    p.shots[10].active = 1;
    p.shots[10].x = 336;
    p.shots[10].y = 150;
    p.shots[10].speed = 0;
    p.shots[10].damage = 14;
    p.bombActive = 1;
    EXPECT_EQ(step({B::Right}, Hit, Active), 0);
    EXPECT_EQ(p.state, GameOver);
    EXPECT_EQ(p.lives, -1);
    EXPECT_EQ(activeShots(), 0);
    EXPECT_EQ(p.x, 336);
    EXPECT_EQ(p.y, 820);
    for (int n = 1; n <= 59; ++n) {
        ASSERT_EQ(step({B::Left, B::Decide, B::Cancel}, Hit, Active), 0) << n;
    }
    EXPECT_EQ(p.x, 336);
    EXPECT_EQ(p.y, 820);
    EXPECT_EQ(activeShots(), 0);
    EXPECT_EQ(step({}, 0, Active), -999);
}

TEST_F(PlayerTest, InvincibleTestOptionIgnoresEveryHit) {
    struct Restore {
        ~Restore() { platform::setTestOptions(TestOptions{}); }
    } restore;
    TestOptions options;
    options.invincible = true;
    platform::setTestOptions(options);
    p.invincibleFrames = -10;
    p.shotFrames = 2;
    step({B::Decide}, Hit);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.state, static_cast<int>(PlayerState::Normal));
    EXPECT_EQ(activeShots(), 7);  // not even the volley is held back
    p.lives = 0;
    for (int n = 0; n < 100; ++n) ASSERT_EQ(step({}, Hit), 0);
    EXPECT_EQ(p.lives, 0);
    platform::setTestOptions(TestOptions{});
    step({}, Hit);
    EXPECT_EQ(p.lives, -1);
}

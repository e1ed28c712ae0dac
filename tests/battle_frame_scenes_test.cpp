// The battle's scenes on an in-process Game: the set-up frame, the music
// switch, defeat, victory and the pause, and how a press on the frame that
// ends a battle or leaves the pause is taken.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "shell/Game.h"
#include "shell_test_support.h"

using namespace shelltest;

namespace {

// Distinct numbers for the music, sound and image fields, so any trace line naming one can be
// matched to its role; for example, "HaltSound 801" means the title music was stopped.
constexpr int TitleMusic = 801, BattleMusic = 802, DecideSound = 803, BossImage = 804, ShipImage = 805;

// Converts a Scene to the int that Game::screen holds, which is the form every assertion compares.
int scene(Scene s) { return static_cast<int>(s); }

// Each test gets a Game built by build(), with the platform fakes installed around it.
class BattleScenes : public ::testing::Test {
protected:
    InstalledFakes fakes;
    // The Game lives in aligned raw bytes so that build() can zero them and placement-new a second
    // Game in the same place, as RunnerStartPhaseAppliesToTheFirstSetupOnly does after destroying
    // the first.
    alignas(Game) unsigned char storage[sizeof(Game)];
    Game* game = nullptr;

    void SetUp() override { build(); }
    void TearDown() override {
        // The Game was made with placement new, so it is destroyed in place and never deleted; the
        // options are reset so options set by one test do not reach the next.
        game->~Game();
        platform::setTestOptions(TestOptions{});
    }

    void build() {
        fakes.releaseAll();
        // Zeroing first means a member that Game's constructor leaves unset starts at 0 instead of
        // leftover bytes from an earlier Game.
        std::memset(storage, 0, sizeof storage);
        game = new (storage) Game;
        game->titleMusic = TitleMusic;
        game->battleMusic = BattleMusic;
        game->seDecide = DecideSound;
        game->battle.bossImage = BossImage;
        game->player.shipImage = ShipImage;
        fakes.startTrace();
    }

    // Sets the keys held for one frame, drains the trace lines written before the step and throws
    // them away, then returns only the lines that this single Game::step produced.
    std::vector<std::string> stepWith(const std::vector<int>& keys) {
        fakes.input.keysDown = keys;
        fakes.newTraceLines();
        game->step();
        return fakes.newTraceLines();
    }

    // A battle set up from the difficulty menu, its first frame run.
    void enterBattle() {
        game->musicState = 0;
        // The first step runs the set-up frame, which turns the screen to Battle; the second runs
        // the first battle frame, where the music switch happens because musicState is 0.
        game->screen = scene(Scene::BattleSetup);
        stepWith({});
        stepWith({});
        ASSERT_EQ(game->screen, scene(Scene::Battle));
    }

    // Counts the lines that start with prefix; a whole expected line can be passed as the prefix
    // to count exact calls.
    static int countOf(const std::vector<std::string>& lines, const std::string& prefix) {
        int n = 0;
        for (const std::string& line : lines) n += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
    // Wrapping the handle in spaces makes 804 match only as a whole field, not inside a number
    // such as 1804 or 8040.
    static bool mentions(const std::vector<std::string>& lines, const std::string& prefix, int handle) {
        std::string h = " ";
        h += std::to_string(handle);
        h += ' ';
        for (const std::string& line : lines)
            if (line.compare(0, prefix.size(), prefix) == 0 && line.find(h) != std::string::npos) return true;
        return false;
    }
};

TEST_F(BattleScenes, SetupFrameResetsEverythingAndDrawsNothing) {
    game->musicState = 0;
    // Stale cursor, phase and bullet values are planted here, so the asserts below show that the
    // set-up frame copies the cursors and overwrites the rest.
    game->difficultyCursor = 3;
    game->shotCursor = 2;
    game->battle.phase = 9;
    game->battle.bullets[0].state = 1;
    game->screen = scene(Scene::BattleSetup);
    // On the set-up frame the screen changes but no draw or sound call is made; the three
    // OpenReadFile calls all happen on this frame.
    std::vector<std::string> lines = stepWith({});
    EXPECT_EQ(game->screen, scene(Scene::Battle));
    EXPECT_EQ(countOf(lines, "Draw"), 0);
    EXPECT_EQ(countOf(lines, "StartSound"), 0);
    EXPECT_EQ(game->battle.phase, 0);
    EXPECT_EQ(game->battle.difficulty, 3);
    EXPECT_EQ(game->battle.phaseTimer, -180);
    EXPECT_EQ(game->battle.bullets[0].state, 0);
    EXPECT_EQ(game->player.shotType, 2);
    EXPECT_EQ(game->talk.state, static_cast<int>(TalkState::Opening));
    EXPECT_EQ(countOf(lines, "OpenReadFile"), 3);
}

TEST_F(BattleScenes, FirstBattleFrameSwapsTheMusicOnce) {
    game->musicState = 0;
    game->screen = scene(Scene::BattleSetup);
    // After the set-up step, the next step is the first battle frame, and the music lines are
    // filtered out of it.
    stepWith({});
    std::vector<std::string> first = stepWith({});
    std::vector<std::string> music;
    for (const std::string& l : first)
        if (l.rfind("HaltSound", 0) == 0 || l.rfind("StartSound", 0) == 0) music.push_back(l);
    // The title music is halted before the battle music starts, in that order, and musicState
    // becomes 1.
    EXPECT_EQ(music, (std::vector<std::string>{"HaltSound 801", "StartSound 802 3 1"}));
    EXPECT_EQ(game->musicState, 1);
    // With musicState at 1, the next battle frame does not halt or restart any sound.
    EXPECT_EQ(countOf(stepWith({}), "HaltSound"), 0);
}

TEST_F(BattleScenes, GameOverClearsTheBulletsDealsNoDamageAndTurnsToDefeat) {
    enterBattle();
    // The frame runs twice, with and without the pause key, to show that game over takes
    // precedence over a pause pressed on the same frame.
    for (bool pausePressed : {false, true}) {
        game->screen = scene(Scene::Battle);
        game->battle.state = 1;
        game->battle.phaseTimer = 100;
        // The boss's hit points are still 5000 after the frame, which shows that no damage was
        // dealt on the game-over frame.
        game->battle.bossHp = game->battle.bossMaxHp = 5000;
        game->battle.timeLeft = 30;
        game->battle.bullets[7].state = 3;
        game->player.state = static_cast<int>(PlayerState::GameOver);
        game->player.stateTimer = -1;
        fakes.releaseAll();
        stepWith(pausePressed ? std::vector<int>{KeyEscape} : std::vector<int>{});
        EXPECT_EQ(game->playerResult, -999);
        EXPECT_EQ(game->battle.bullets[7].state, 0);
        EXPECT_EQ(game->battle.bossHp, 5000);
        // A lost battle is never paused, so it can never be resumed.
        EXPECT_EQ(game->screen, scene(Scene::Defeat)) << "pause pressed " << pausePressed;
    }
}

TEST_F(BattleScenes, ClearedFightClearsTheShotsAndTurnsToVictory) {
    enterBattle();
    for (bool pausePressed : {false, true}) {
        game->screen = scene(Scene::Battle);
        game->battle.state = static_cast<int>(BattleState::Cleared);
        // The timer is set one frame short of 300, where the clear sequence ends; the next step
        // finishes it and should turn the screen to Victory.
        game->battle.phaseTimer = 299;
        game->player.shots[3].active = 1;
        fakes.releaseAll();
        stepWith(pausePressed ? std::vector<int>{KeyEscape} : std::vector<int>{});
        EXPECT_EQ(game->battleResult, static_cast<int>(FrameResult::Cleared));
        EXPECT_EQ(game->player.shots[3].active, 0);
        EXPECT_EQ(game->screen, scene(Scene::Victory)) << "pause pressed " << pausePressed;
    }
}

// Game over and a cleared fight on the same frame: the cleared fight wins.
TEST_F(BattleScenes, VictoryStandsWhenThePlayerFallsOnTheSameFrame) {
    enterBattle();
    game->battle.state = static_cast<int>(BattleState::Cleared);
    game->battle.phaseTimer = 299;
    game->player.state = static_cast<int>(PlayerState::GameOver);
    game->player.stateTimer = -1;
    stepWith({});
    EXPECT_EQ(game->screen, scene(Scene::Victory));
}

TEST_F(BattleScenes, PauseFreezesTheFightAndDecideResumesIt) {
    enterBattle();
    stepWith({KeyEscape});
    ASSERT_EQ(game->screen, scene(Scene::Pause));
    // The timer is recorded once the game is paused, so both frozen frames below can be compared
    // against it.
    const int timer = game->battle.phaseTimer;
    std::vector<std::string> frozen = stepWith({});
    EXPECT_EQ(game->battle.phaseTimer, timer);
    EXPECT_EQ(game->screen, scene(Scene::Pause));
    // A paused frame still draws the boss and the ship beneath the PAUSE text, while the fight's
    // timer does not move.
    EXPECT_EQ(countOf(frozen, "DrawTextWithFont 230 450 \"PAUSE\" #ffffff"), 1);
    EXPECT_TRUE(mentions(frozen, "DrawImageRotatedF", BossImage));
    EXPECT_TRUE(mentions(frozen, "DrawImageRotatedF", ShipImage));
    // Pressing decide resumes the fight without touching the music.
    std::vector<std::string> resumed = stepWith({KeyZ});
    EXPECT_EQ(game->screen, scene(Scene::Battle));
    EXPECT_EQ(countOf(resumed, "HaltSound"), 0);
    EXPECT_EQ(countOf(resumed, "StartSound"), 0);
    stepWith({});
    EXPECT_EQ(game->battle.phaseTimer, timer);  // the dialogue still holds the clock
    EXPECT_EQ(game->musicState, 1);
}

TEST_F(BattleScenes, PauseAgainLeavesForTheMenuWithTheTitleMusic) {
    enterBattle();
    stepWith({KeyEscape});
    stepWith({});
    // A second press of the pause key on the pause screen leaves for the menu: three handles are
    // released, the battle music is halted and the title music is started.
    std::vector<std::string> lines = stepWith({KeyEscape});
    EXPECT_EQ(game->screen, scene(Scene::Menu));
    EXPECT_EQ(game->musicState, 0);
    EXPECT_EQ(countOf(lines, "ReleaseHandle"), 3);
    EXPECT_EQ(countOf(lines, "HaltSound 802"), 1);
    EXPECT_EQ(countOf(lines, "StartSound 801 3 1"), 1);
}

TEST_F(BattleScenes, PauseAndDecideTogetherLeaveForTheMenuAndStayThere) {
    enterBattle();
    stepWith({KeyEscape});
    stepWith({});
    // Both keys on the same frame: the pause key's exit to the menu is handled first.
    std::vector<std::string> lines = stepWith({KeyEscape, KeyZ});
    EXPECT_EQ(game->screen, scene(Scene::Menu));
    EXPECT_EQ(game->musicState, 0);
    EXPECT_EQ(countOf(lines, "ReleaseHandle"), 3);
    // The scene is the menu now, so its decide sound answers the press.
    EXPECT_EQ(countOf(lines, "StartSound 803 1 1"), 1);
    // Holding both keys on the next frame keeps the game on the menu, and the battle music is
    // never restarted.
    std::vector<std::string> next = stepWith({KeyEscape, KeyZ});
    EXPECT_EQ(game->screen, scene(Scene::Menu));
    EXPECT_EQ(countOf(next, "StartSound 802"), 0);
}

TEST_F(BattleScenes, VictoryShowsThePlayerAndDefeatTheFight) {
    enterBattle();
    // OpeningOver is set so the closing scene draws the field; Victory draws the ship but not the
    // boss, and Defeat draws the reverse.
    game->talk.state = static_cast<int>(TalkState::OpeningOver);
    game->screen = scene(Scene::Victory);
    std::vector<std::string> victory = stepWith({});
    EXPECT_TRUE(mentions(victory, "DrawImageRotatedF", ShipImage));
    EXPECT_FALSE(mentions(victory, "DrawImageRotatedF", BossImage));
    game->screen = scene(Scene::Defeat);
    std::vector<std::string> defeat = stepWith({});
    EXPECT_FALSE(mentions(defeat, "DrawImageRotatedF", ShipImage));
    EXPECT_TRUE(mentions(defeat, "DrawImageRotatedF", BossImage));
}

TEST_F(BattleScenes, ClosingWithoutDialogueReturnsAtOnce) {
    // For each closing scene a fresh battle is entered; once the dialogue is Finished, the same
    // frame returns to the menu and restarts the title music.
    for (Scene s : {Scene::Victory, Scene::Defeat}) {
        enterBattle();
        game->talk.state = static_cast<int>(TalkState::Finished);
        game->screen = scene(s);
        std::vector<std::string> lines = stepWith({});
        EXPECT_EQ(game->screen, scene(Scene::Menu));
        EXPECT_EQ(game->musicState, 0);
        EXPECT_EQ(countOf(lines, "StartSound 801 3 1"), 1);
    }
}

TEST_F(BattleScenes, RunnerStartPhaseAppliesToTheFirstSetupOnly) {
    // The Game made by SetUp is destroyed first, because build() constructs a new one in the same
    // storage after the options are set.
    game->~Game();
    TestOptions options;
    options.battleDifficulty = 2;
    options.battleShotType = 1;
    options.battlePhase = 13;
    platform::setTestOptions(options);
    build();
    // With battle options set, the boot frame goes straight to BattleSetup.
    stepWith({});  // boot
    ASSERT_EQ(game->screen, scene(Scene::BattleSetup));
    stepWith({});
    // The options' phase, difficulty and shot type take effect on this first set-up; a later
    // set-up starts again from phase 0.
    EXPECT_EQ(game->battle.phase, 13);
    EXPECT_EQ(game->battle.difficulty, 2);
    EXPECT_EQ(game->player.shotType, 1);
    EXPECT_EQ(game->battle.phaseTimer, -180);
    game->screen = scene(Scene::BattleSetup);
    stepWith({});
    EXPECT_EQ(game->battle.phase, 0);
}

}  // namespace

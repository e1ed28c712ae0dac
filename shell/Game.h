// The one object that owns the whole run: scenes, menus, the shell's
// resources, frame pacing, the dialogue, the player, the fight, the side
// panel and the backgrounds.
#pragma once

#include <memory>

#include "battle/Back01.h"
#include "battle/BackSpell.h"
#include "battle/Battle.h"
#include "battle/Player.h"
#include "battle/SidePanel.h"
#include "shell/FrameRateKeeper.h"
#include "shell/Talk.h"
#include "shell/TitleScreen.h"

// The values of Game::screen. From 100 up are the battle's scenes, which play
// no menu sounds.
enum class Scene : int {
    Boot = 0,
    Title = 1,
    Menu = 10,
    ShotSelect = 20,
    DifficultySelect = 30,
    Help = 50,
    BattleSetup = 99,
    Battle = 100,
    Victory = 101,
    Defeat = 102,
    Pause = 110,
};

// Built once by gameMain in zero-filled storage: every field the constructor
// does not set starts at 0, and the scenes rely on that. The plain fields say
// so themselves as well, so that nothing hangs on the compiler keeping the
// zero-fill of storage it is about to construct over.
class Game {
public:
    int screen = 0;         // Scene
    int quitCountdown = 0;  // -1: no quit pending; else frames left
    int playerResult = 0;   // what Player::update returned this battle frame
    int battleResult = 0;   // the FrameResult of the last battle frame
    int titleMusic = 0;
    int battleMusic = 0;
    int musicState = 0;  // -1 none yet, 0 title music, 1 battle music
    int seDecide = 0;
    int seCancel = 0;
    FrameRateKeeper frameRateKeeper;
    std::unique_ptr<TitleScreen> titleScreen;
    int menu = 0;  // 0 Play, 1 Dice, 2 Help, 3 Quit
    int menuFont = 0;
    int menuImage = 0;
    int diceValue = 0;   // 1..6; 0 shows none
    int shotCursor = 0;  // ShotType
    int shotFont = 0;
    int shotImage = 0;
    int difficultyCursor = 0;  // Difficulty
    int difficultyFont = 0;
    int difficultyImage = 0;
    char difficultyCaption[4][100] = {};
    int helpImage = 0;
    int helpFont = 0;
    Talk talk{};
    Player player{};
    // The fight and the backgrounds load their pictures and sounds in their
    // constructors, which must run at their own turn among the loads of
    // Game::Game, after the player's. Each sits alone in a union so that it is
    // built and destroyed explicitly by Game::Game and Game::~Game.
    union {
        Battle battle;
    };
    SidePanel sidePanel{};
    union {
        Back01 back01;
    };
    union {
        BackSpell backSpell;
    };
    int pauseFont = 0;
    // The runner's --battle start phase applies to the first set-up only.
    bool testPhaseTaken = false;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame. false ends the run.
    bool step();

    void sceneBoot();
    void sceneTitle();
    void sceneMenu();
    void sceneShotSelect();
    void sceneDifficultySelect();
    void sceneHelp();

    // The battle's scenes (BattleScenes.cpp).
    void sceneBattleSetup();
    void sceneBattle();
    void sceneVictory();
    void sceneDefeat();
    void scenePause();

    void playMenuSounds();
    void writeStateDump() const;
};

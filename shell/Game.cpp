/*
 * Runs the game as one object. The constructor loads every font, picture and sound in a fixed
 * order. step is called once a frame: it reads input, runs the handler of the current screen,
 * plays the menu sounds, shows and paces the frame rate, and counts down a pending quit. The scene
 * handlers move between scenes only by writing screen. A quit is requested only by setting
 * quitCountdown to a positive number of frames.
 */
#include "shell/Game.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/platform.h"
#include "shell/Keyboard.h"
#include "shell/Pad.h"

namespace {

// Every font of the Game shares this style. Only the face, size and thickness vary between them.
constexpr int OutlinedAntialiased = FontStyle::Outline | FontStyle::Antialiased;

int makeFont(const char* face, int size, int thickness) {
    return CreateFontToHandle(face, size, thickness, OutlinedAntialiased, -1, -1, 0, -1);
}

}  // namespace

// The members are built in the order their pictures, fonts and sounds must
// load: the menus first, then the dialogue, the player, the fight, the side
// panel, the backgrounds, the pause font, the title and the music and sounds.
// The storage is zero already; only what is not zero is set.
Game::Game() {
    // The first step runs sceneBoot, which chooses between the title and an immediate battle
    // set-up.
    screen = static_cast<int>(Scene::Boot);
    // The zero from storage would not do here: step treats any value of 0 or more as a running
    // countdown and would skip the scenes.
    quitCountdown = -1;
    // -1 lets sceneTitle start the title music on its first frame, and only once.
    musicState = -1;

    menu = 0;
    menuFont = makeFont("\x83\x81\x83\x43\x83\x8a\x83\x49", 50, 2);  // メイリオ
    diceValue = 0;
    menuImage = LoadImageFile("./dat/img/back/menu/erogaki.png");
    shotCursor = 0;
    shotFont = makeFont("\x83\x81\x83\x43\x83\x8a\x83\x49", 50, 2);  // メイリオ
    shotImage = LoadImageFile("./dat/img/back/menu/karibu.png");
    difficultyCursor = 0;
    difficultyFont = makeFont("\x83\x81\x83\x43\x83\x8a\x83\x49", 50, 2);  // メイリオ
    static const char* const captions[4] = {
        "\x8e\xac\x93\x94\x8a\x43\x91\xaf\x92\x63\x89\xba\x82\xc1\x92\x5b\x8c\xfc\x82\xaf",  // 汐灯海賊団下っ端向け
        "\x88\xea\x90\x6c\x91\x4f\x82\xcc\x8e\xac\x93\x94\x8a\x43\x91\xaf\x92\x63\x8c\xfc\x82\xaf",  // 一人前の汐灯海賊団向け
        "\x91\x44\x92\xb7\x8c\xfc\x82\xaf",  // 船長向け
        "\x8a\x43\x91\xaf\x89\xa4\x8c\xfc\x82\xaf",  // 海賊王向け
    };
    // Each row is 100 bytes and is cleared first. At most 99 bytes are copied, so every caption
    // stays terminated even if it is too long.
    for (int i = 0; i < 4; ++i) {
        std::memset(difficultyCaption[i], 0, sizeof difficultyCaption[i]);
        std::strncpy(difficultyCaption[i], captions[i], sizeof difficultyCaption[i] - 1);
    }
    difficultyImage = LoadImageFile("./dat/img/back/menu/karibu.png");
    helpFont = makeFont("\x83\x81\x83\x43\x83\x8a\x83\x49", 30, 2);  // メイリオ
    helpImage = LoadImageFile("./dat/img/back/menu/erogaki.png");

    // Talk and Player live in the zero storage and are set up by these calls, not by constructors.
    talk.init();
    player.init();
    // Placement new runs the constructor's loads at this point in the sequence. The union never
    // destroys it, so ~Game must.
    new (&battle) Battle();
    sidePanel.init();
    new (&back01) Back01();
    new (&backSpell) BackSpell();

    pauseFont = makeFont("\x83\x81\x83\x43\x83\x8a\x83\x49", 120, 8);  // メイリオ
    // sceneTitle and sceneBoot drop this with reset once the title is left, which frees the
    // object.
    titleScreen.reset(new TitleScreen());

    titleMusic = LoadSound("./dat/music/0_0.mp3", 3);
    battleMusic = LoadSound("./dat/music/1_0.mp3", 3);
    SetSoundVolume(120, titleMusic);
    SetSoundVolume(255, battleMusic);
    seDecide = LoadSound("./dat/se/decition.wav", 3);
    seCancel = LoadSound("./dat/se/cancel.wav", 3);
    SetSoundVolume(100, seDecide);
    SetSoundVolume(100, seCancel);
}

// In the reverse order of construction; the frame-rate keeper and the title
// record go with the implicit member destruction after this body.
Game::~Game() {
    // Union members are never destroyed implicitly, so each one is destroyed here by hand.
    backSpell.~BackSpell();
    back01.~Back01();
    battle.~Battle();
    player.release();
}

bool Game::step() {
    // The keyboard must be counted before mergeKeyboard reads it. The joypad is counted before the
    // merge, so the larger count wins.
    Keyboard::instance().update();
    Pad& pad = Pad::instance();
    pad.update();
    pad.mergeKeyboard();

    // While a quit is pending no scene runs. Frames then only show the rate and count down.
    if (quitCountdown < 0) {
        switch (static_cast<Scene>(screen)) {
            case Scene::Boot: sceneBoot(); break;
            case Scene::Title: sceneTitle(); break;
            case Scene::Menu: sceneMenu(); break;
            case Scene::ShotSelect: sceneShotSelect(); break;
            case Scene::DifficultySelect: sceneDifficultySelect(); break;
            case Scene::Help: sceneHelp(); break;
            case Scene::BattleSetup: sceneBattleSetup(); break;
            case Scene::Battle: sceneBattle(); break;
            case Scene::Victory: sceneVictory(); break;
            case Scene::Defeat: sceneDefeat(); break;
            case Scene::Pause: scenePause(); break;
            default: PrintToScreenLog("screen\x82\xcc\x92\x6c%d\x82\xaa\x88\xd9\x8f\xed\x82\xc5\x82\xb7\x81\x42", screen); break;  // screenの値%dが異常です。
        }
        // This runs after the scene, so it tests the screen the frame ended in. Example: Decide
        // from the difficulty select moves to BattleSetup (99), which is below 100, so the decide
        // sound still plays.
        playMenuSounds();
    }

    // fps stays 0 until the keeper's first measurement. With %04.1f, 5.0 shows as "05.0fps".
    if (frameRateKeeper.fps != 0.0f) {
        DrawFormattedDefault(0, 0, MakeColour(255, 255, 255), "%04.1ffps", frameRateKeeper.fps);
    }
    frameRateKeeper.update();

    bool goOn = true;
    // The menu sets 30; this frame leaves 29. The count reaches 0 and the step returns false 29
    // frames later, which makes 30 steps in all.
    if (quitCountdown >= 0) {
        quitCountdown -= 1;
        goOn = quitCountdown != 0;
    }
    if (StateDumpWanted()) writeStateDump();
    return goOn;
}

// The battle set-up, entering the pause and resuming from it all end their
// frame in a battle scene, so the one test on the scene keeps them silent.
void Game::playMenuSounds() {
    if (screen >= static_cast<int>(Scene::Battle)) return;
    const Pad& pad = Pad::instance();
    if (pad.justPressed(PadButton::Decide)) {
        StartSound(seDecide, PlaybackMode::Background, 1);
    } else if (pad.justPressed(PadButton::Cancel)) {
        StartSound(seCancel, PlaybackMode::Background, 1);
    }
}

namespace {

// Counts records whose field is above 0, for example states {0,2,1,-1} give 2. A null array gives
// 0. The member pointer lets one template serve bullets, lasers, shikigami and shots.
template <class Record>
int countLive(const Record* records, int capacity, int Record::*field) {
    if (records == nullptr) return 0;
    int live = 0;
    for (int i = 0; i < capacity; ++i) {
        if (records[i].*field > 0) ++live;
    }
    return live;
}

}  // namespace

// Builds one line of key=value pairs from the current state. Floats are widened to double for the
// variadic call. %.9g keeps enough digits to tell any two floats apart. Output longer than 1023
// bytes is cut by snprintf.
void Game::writeStateDump() const {
    char line[1024];
    std::snprintf(line, sizeof line,
                  "scene=%d quit=%d menu=%d dice=%d shot=%d diff=%d talk=%d talkMode=%d phase=%d timer=%d "
                  "timeLeft=%d hp=%d maxHp=%d bstate=%d bossX=%.9g bossY=%.9g moveMode=%d endMove=%d "
                  "bullets=%d lasers=%d shikigami=%d graze=%d px=%.9g py=%.9g lives=%d bombs=%d pstate=%d "
                  "bombActive=%d inv=%d shots=%d",
                  screen, quitCountdown, menu, diceValue, shotCursor, difficultyCursor, talk.state, talk.mode,
                  battle.phase, battle.phaseTimer, battle.timeLeft, battle.bossHp, battle.bossMaxHp, battle.state,
                  static_cast<double>(battle.bossX), static_cast<double>(battle.bossY), battle.moveMode,
                  battle.endMove, countLive(battle.bullets, Battle::BulletCapacity, &EnemyBullet::state),
                  countLive(battle.lasers, Battle::LaserCapacity, &Laser::state),
                  countLive(battle.shikigami, Battle::ShikigamiCapacity, &Shikigami::state), battle.graze,
                  static_cast<double>(player.x), static_cast<double>(player.y), player.lives, player.bombs,
                  player.state, player.bombActive, player.invincibleFrames,
                  countLive(player.shots, Player::ShotCapacity, &PlayerShot::active));
    WriteStateDump(line);
}

// The battle's scenes: the set-up frame, the running battle, victory and
// defeat with their closing dialogue, and the pause; with the switch between
// the title music and the battle music.
#include "platform/platform.h"
#include "shell/Game.h"
#include "shell/Pad.h"

namespace {

// Back to the main menu from victory, defeat or the pause. The scene value
// drops below 100, so this frame's menu sounds apply.
void returnToMenu(Game& game) {
    game.screen = static_cast<int>(Scene::Menu);
    game.talk.closeFiles();
    game.musicState = 0;
    HaltSound(game.battleMusic);
    StartSound(game.titleMusic, PlaybackMode::Loop, 1);
}

}  // namespace

void Game::sceneBattleSetup() {
    player.reset(shotCursor);
    battle.reset(difficultyCursor);
    // The headless runner may start its first fight at a later phase; every
    // later game starts at the first phase as usual.
    const TestOptions& options = GetTestOptions();
    if (options.battleDifficulty >= 0 && !testPhaseTaken) {
        testPhaseTaken = true;
        if (options.battlePhase >= 0 && options.battlePhase < Battle::PhaseCount) battle.phase = options.battlePhase;
    }
    talk.begin(difficultyCursor);
    screen = static_cast<int>(Scene::Battle);
}

void Game::sceneBattle() {
    back01.updateTransition(battle.backgroundEvent);
    back01.draw();

    if (musicState == 0) {
        musicState = 1;
        HaltSound(titleMusic);
        StartSound(battleMusic, PlaybackMode::Loop, 1);
    }

    playerResult = player.update(battle.bossX, battle.bossY, battleResult, battle.state, talk.state);
    if (playerResult < 0) {
        battle.clearBullets();
        screen = static_cast<int>(Scene::Defeat);
    }

    // The frame on which the player's game ends hurts the boss no more.
    int damage = playerResult >= 0 ? playerResult : 0;
    battleResult = battle.update(player.shots, damage, player.bombActive, talk.state, player.x, player.y);
    if (battleResult < 0) {
        player.clearShots();
        screen = static_cast<int>(Scene::Victory);
    }

    if (talk.state == static_cast<int>(TalkState::Opening)) talk.updateOpening();

    sidePanel.draw(player.lives, player.bombs, battle.graze, difficultyCursor);

    // A battle that has just been won or lost is over: pausing it would let
    // Decide resume a fight that can no longer go on.
    if (screen == static_cast<int>(Scene::Battle) && Pad::instance().justPressed(PadButton::Pause))
        screen = static_cast<int>(Scene::Pause);
}

void Game::sceneVictory() {
    back01.draw();
    player.draw();
    if (talk.state == static_cast<int>(TalkState::OpeningOver)) talk.updateClosing(talk.winFile);
    if (talk.state == static_cast<int>(TalkState::Finished)) returnToMenu(*this);
    sidePanel.draw(player.lives, player.bombs, battle.graze, difficultyCursor);
}

void Game::sceneDefeat() {
    back01.draw();
    battle.draw();
    if (talk.state == static_cast<int>(TalkState::OpeningOver)) talk.updateClosing(talk.loseFile);
    if (talk.state == static_cast<int>(TalkState::Finished)) returnToMenu(*this);
    sidePanel.draw(player.lives, player.bombs, battle.graze, difficultyCursor);
}

void Game::scenePause() {
    back01.draw();
    player.draw();
    battle.draw();
    talk.draw();
    sidePanel.draw(player.lives, player.bombs, battle.graze, difficultyCursor);
    DrawTextWithFont(230, 450, "PAUSE", MakeColour(255, 255, 255), pauseFont, 0);

    const Pad& pad = Pad::instance();
    if (pad.justPressed(PadButton::Pause)) {
        // Leaving wins over a Decide on the same frame: the dialogue files
        // are closed now, and the battle must not go on without them.
        returnToMenu(*this);
    } else if (pad.justPressed(PadButton::Decide)) {
        screen = static_cast<int>(Scene::Battle);
    }
}

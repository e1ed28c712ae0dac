// The scenes outside the battle: boot, title, main menu with its dice, the
// choice of shot type and of difficulty, and help.
#include "platform/platform.h"
#include "shell/Game.h"
#include "shell/Pad.h"

namespace {

unsigned int grey(int level) { return MakeColour(level, level, level); }

void drawBackground(int image) { DrawImage(0, 0, image, 0); }

}  // namespace

void Game::sceneBoot() {
    // The headless runner's --battle D[:S[:P]] starts a fight at once, with
    // difficulty D and shot type S under the cursors (the phase P is taken up
    // by the battle set-up). The title is skipped as if it had been passed:
    // its record goes and its music starts, so that the fight switches to the
    // battle music just as a fight chosen from the menu does. The real game
    // never sets the option and shows the title.
    const TestOptions& options = GetTestOptions();
    if (options.battleDifficulty >= 0) {
        difficultyCursor = options.battleDifficulty;
        shotCursor = options.battleShotType;
        titleScreen.reset();
        musicState = 0;
        StartSound(titleMusic, PlaybackMode::Loop, 1);
        screen = static_cast<int>(Scene::BattleSetup);
        return;
    }
    screen = static_cast<int>(Scene::Title);
}

void Game::sceneTitle() {
    const unsigned int white = MakeColour(255, 255, 255);
    drawBackground(titleScreen->image);
    DrawTextWithFont(300, 200, "\x8e\xac\x93\x94\x83\x67\x83\x8b\x83\x94\x83\x42", white, titleScreen->font, 0);  // 汐灯トルヴィ
    DrawTextWithFont(300, 400, "Press Z", white, titleScreen->font, 0);
    if (Pad::instance().justPressed(PadButton::Decide)) {
        titleScreen.reset();
        screen = static_cast<int>(Scene::Menu);
    }
    if (musicState == -1) {
        musicState = 0;
        StartSound(titleMusic, PlaybackMode::Loop, 1);
    }
}

void Game::sceneMenu() {
    const Pad& pad = Pad::instance();
    if (pad.justPressed(PadButton::Cancel) || pad.justPressed(PadButton::Pause)) {
        menu = 3;
    } else if (pad.justPressed(PadButton::Up) && menu > 0) {
        menu -= 1;
    } else if (pad.justPressed(PadButton::Down) && menu < 3) {
        menu += 1;
    }

    drawBackground(menuImage);
    static const char* const items[4] = {"Play", "Dice", "Help", "Quit"};
    for (int i = 0; i < 4; ++i) {
        DrawTextWithFont(100 + 25 * i, 100 + 100 * i, items[i], grey(i == menu ? 255 : 150), menuFont, 0);
    }
    if (diceValue > 0) {
        DrawFormattedWithFont(300, 200, MakeColour(255, 255, 255), menuFont, "%d", diceValue);
    }

    if (!pad.justPressed(PadButton::Decide)) return;
    switch (menu) {
        case 0:
            diceValue = 0;
            screen = static_cast<int>(Scene::ShotSelect);
            break;
        case 1:
            diceValue = RandomUpTo(5999) % 6 + 1;
            break;
        case 2:
            diceValue = 0;
            screen = static_cast<int>(Scene::Help);
            break;
        case 3:
            quitCountdown = 30;
            break;
        default:
            PrintToScreenLog("menu\x82\xcc\x92\x6c%d\x82\xaa\x88\xd9\x8f\xed\x82\xc5\x82\xb7\x81\x42", menu);  // menuの値%dが異常です。
            break;
    }
}

void Game::sceneShotSelect() {
    const Pad& pad = Pad::instance();
    if (pad.justPressed(PadButton::Up) && shotCursor > 0) {
        shotCursor -= 1;
    } else if (pad.justPressed(PadButton::Down) && shotCursor < 2) {
        shotCursor += 1;
    }

    drawBackground(shotImage);
    static const char* const items[3] = {
        "\x83\x7a\x81\x5b\x83\x7e\x83\x93\x83\x4f\x83\x56\x83\x87\x83\x62\x83\x67",  // ホーミングショット
        "\x83\x74\x83\x48\x81\x5b\x83\x8f\x81\x5b\x83\x68\x83\x56\x83\x87\x83\x62\x83\x67",  // フォーワードショット
        "\x83\x8f\x83\x43\x83\x68\x83\x56\x83\x87\x83\x62\x83\x67",  // ワイドショット
    };
    for (int i = 0; i < 3; ++i) {
        DrawTextWithFont(200 + 50 * i, 200 + 100 * i, items[i], grey(i == shotCursor ? 255 : 100), shotFont, 0);
    }

    if (pad.justPressed(PadButton::Decide)) {
        screen = static_cast<int>(Scene::DifficultySelect);
    } else if (pad.justPressed(PadButton::Cancel)) {
        screen = static_cast<int>(Scene::Menu);
    }
}

void Game::sceneDifficultySelect() {
    const Pad& pad = Pad::instance();
    if ((pad.justPressed(PadButton::Up) || pad.justPressed(PadButton::Left)) && difficultyCursor > 0) {
        difficultyCursor -= 1;
    } else if ((pad.justPressed(PadButton::Down) || pad.justPressed(PadButton::Right)) && difficultyCursor < 3) {
        difficultyCursor += 1;
    }

    drawBackground(difficultyImage);
    static const char* const items[4] = {" Easy", "Normal", " Hard", "Lunatic"};
    for (int i = 0; i < 4; ++i) {
        DrawTextWithFont(100 + 200 * i, 100 + 25 * i, items[i], grey(i == difficultyCursor ? 255 : 150),
                         difficultyFont, 0);
    }
    DrawTextWithFont(100, 400, difficultyCaption[difficultyCursor], MakeColour(255, 255, 255), difficultyFont, 0);

    if (pad.justPressed(PadButton::Decide)) {
        screen = static_cast<int>(Scene::BattleSetup);
    } else if (pad.justPressed(PadButton::Cancel)) {
        screen = static_cast<int>(Scene::ShotSelect);
    }
}

void Game::sceneHelp() {
    drawBackground(helpImage);
    static const char* const lines[5] = {
        "Z\x83\x4c\x81\x5b\x82\xc5\x81\x75\x8c\x88\x92\xe8\x81\x76\x82\xe0\x82\xb5\x82\xad\x82\xcd\x81\x75\x83\x56\x83\x87\x83\x62\x83\x67\x81\x76",  // Zキーで「決定」もしくは「ショット」
        "X\x83\x4c\x81\x5b\x82\xc5\x81\x75\x96\xdf\x82\xe9\x81\x76\x82\xe0\x82\xb5\x82\xad\x82\xcd\x81\x75\x83\x7b\x83\x80\x81\x76",  // Xキーで「戻る」もしくは「ボム」
        "\x83\x47\x83\x58\x83\x50\x81\x5b\x83\x76\x83\x4c\x81\x5b\x82\xc5\x83\x76\x83\x8c\x83\x43\x82\xcc\x81\x75\x92\x86\x92\x66\x81\x76",  // エスケープキーでプレイの「中断」
        "\x8d\xb6\x83\x56\x83\x74\x83\x67\x83\x4c\x81\x5b\x82\xc5\x8e\xa9\x8b\x40\x82\xcc\x81\x75\x92\xe1\x91\xac\x88\xda\x93\xae\x81\x76",  // 左シフトキーで自機の「低速移動」
        "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x82\xc9\x82\xe0\x91\xce\x89\x9e\x82\xb5\x82\xc4\x82\xdc\x82\xb7\x81\x42",  // ジョイパッドにも対応してます。
    };
    for (int i = 0; i < 5; ++i) {
        DrawTextWithFont(100, 200 + 50 * i, lines[i], MakeColour(255, 255, 255), helpFont, 0);
    }

    const Pad& pad = Pad::instance();
    if (pad.justPressed(PadButton::Decide)) return;  // stays, whatever else is pressed
    if (pad.justPressed(PadButton::Cancel)) screen = static_cast<int>(Scene::Menu);
}

/*
 * Builds the title's font and picture, which sceneTitle draws until Decide releases them.
 */
#include "shell/TitleScreen.h"

#include "platform/platform.h"

TitleScreen::TitleScreen()
    : font(CreateFontToHandle("\x83\x81\x83\x43\x83\x8a\x83\x49", 80, 3,  // メイリオ
                              FontStyle::Outline | FontStyle::Antialiased, -1, -1, 0, -1)),
      image(LoadImageFile("./dat/img/back/menu/erogaki.png")) {}

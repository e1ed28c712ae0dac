#include "shell/TitleScreen.h"

#include "platform/platform.h"

TitleScreen::TitleScreen()
    : font(CreateFontToHandle("メイリオ", 80, 3, FontStyle::Outline | FontStyle::Antialiased, -1, -1, 0, -1)),
      image(LoadImageFile("./dat/img/back/menu/erogaki.png")) {}

#include "shell/gameMain.h"

#include <cstring>
#include <new>

#include "platform/platform.h"
#include "shell/Game.h"

int gameMain() {
    SetRunWhileInactive(1);
    SetWindowResizable(1, 1);
    SetLogFileOutput(0);
    SetFullScreenFitMode(0);
    SetWindowIconResource(103);
    SetWindowCaption("\x8e\xac\x93\x94\x83\x67\x83\x8b\x83\x94\x83\x42\x93\xf1\x8e\x9f\x91\x6e\x8d\xec\x83\x51\x81\x5b\x83\x80");  // 汐灯トルヴィ二次創作ゲーム
    ChangeWindowMode(1);
    SetScreenMode(960, 720, 32, 60);
    if (InitializeLibrary() != 0) {
        // The reason has been said; a launcher or script must see the failure.
        ShutdownLibrary();
        return 1;
    }
    SelectDrawTarget(BackBufferScreen);

    // The Game lives on this stack frame, in storage cleared first: every
    // field its constructor leaves alone is 0.
    alignas(Game) unsigned char storage[sizeof(Game)];
    std::memset(storage, 0, sizeof storage);
    Game* game = new (storage) Game;

    if (PresentFrame() == 0) {
        // The frame of a step that ends the run is never presented.
        while (PumpMessages() == 0 && ClearDrawTarget() == 0 && game->step() && PresentFrame() == 0) {
        }
    }

    game->~Game();
    ShutdownLibrary();
    return 0;
}

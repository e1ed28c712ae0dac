// Placeholder until the shell lands: opens the window and runs an empty loop.
#include "shell/gameMain.h"

#include "platform/platform.h"

int gameMain() {
    SetWindowCaption("汐灯トルヴィ二次創作ゲーム");
    ChangeWindowMode(1);
    SetScreenMode(960, 720, 32, 60);
    if (InitializeLibrary() != 0) {
        ShutdownLibrary();
        return 0;
    }
    SelectDrawTarget(BackBufferScreen);
    if (PresentFrame() == 0) {
        while (PumpMessages() == 0 && ClearDrawTarget() == 0) {
            if (PresentFrame() != 0) break;
        }
    }
    ShutdownLibrary();
    return 0;
}

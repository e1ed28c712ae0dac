// The game: a window, sound, keyboard and joypad through SDL, and gameMain.
// No command line; data is read from ./dat/ under the working directory.
#include "platform/device.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "shell/gameMain.h"

int main() {
    // Declared so that the window goes before the sound on the way out too.
    platform::SdlText text;
    platform::SdlAudio audio;
    platform::SdlVideo video(text);
    platform::SdlInput input;
    platform::SdlClock clock;

    platform::Backend backend;
    backend.video = &video;
    backend.audio = &audio;
    backend.input = &input;
    backend.clock = &clock;
    backend.text = &text;
    backend.seedFromClock = true;
    backend.singleInstance = true;
    video.setSingleInstance(backend.singleInstance);
    platform::installBackend(backend);

    const int code = gameMain();
    // A second copy cannot open its window and so ends at once, as it should:
    // that is no failure (exit code 0). Any other failed start is (1).
    if (code != 0 && video.anotherCopyRunning()) return 0;
    return code;
}

// Which of SDL's video drivers the game may land on. A window on SDL's
// offscreen or dummy driver is one nobody can see: without a display the game
// would play on unseen, so it ends with a line saying why instead. Asking
// for such a driver through SDL_VIDEODRIVER still works.
#pragma once

#include <string>
#include <vector>

namespace platform {

// True for drivers whose windows nobody can see ("offscreen", "dummy", "evdev").
bool isInvisibleVideoDriver(const std::string& name);

// The drivers of `all` (SDL's own order) worth trying for a window a user
// sees. Wayland is left out when it could only fail noisily: with no
// XDG_RUNTIME_DIR the library prints its own complaint before failing.
// Null environment values stand for unset ones.
std::vector<std::string> visibleVideoDrivers(const std::vector<std::string>& all, const char* waylandDisplay,
                                             const char* runtimeDir);

// What was tried, for the one line that says there is no display, e.g.
// "DISPLAY=:77 cannot be opened, WAYLAND_DISPLAY is not set".
std::string describeMissingDisplay(const char* display, const char* waylandDisplay);

// Starts SDL's video subsystem for a window a user sees: on the driver
// SDL_VIDEODRIVER names when it is set, otherwise only on a driver that shows
// its windows. false with one line's worth of reason in `failure`.
bool startVisibleVideo(std::string& failure);

}  // namespace platform

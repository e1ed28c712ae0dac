/*
 * Starts SDL video on a driver whose windows can be seen. A driver named in the SDL_VIDEODRIVER
 * hint is used as it is; otherwise SDL's driver list is filtered by visibleVideoDrivers and handed
 * back to SDL as one comma-separated hint. When nothing visible starts, describeMissingDisplay
 * builds the failure line from DISPLAY and WAYLAND_DISPLAY. Values taken from the environment pass
 * through visibleText so the message stays one readable line.
 */
#include "platform/sdl/DisplayChoice.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/headless/VisibleText.h"

namespace platform {

namespace {

// Null and the empty string both count as unset.
bool isSet(const char* value) { return value && *value; }

// An environment value as it may appear inside one line of text.
std::string oneLine(const char* value) { return visibleText(value); }

std::string describeOne(const char* name, const char* value) {
    if (!isSet(value)) return std::string(name) + " is not set";
    return std::string(name) + "=" + oneLine(value) + " cannot be opened";
}

}  // namespace

bool isInvisibleVideoDriver(const std::string& name) {
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(name.c_str(), invisible) == 0) return true;
    return false;
}

std::vector<std::string> visibleVideoDrivers(const std::vector<std::string>& all, const char* waylandDisplay,
                                             const char* runtimeDir) {
    // Wayland is kept when a runtime folder is set, or when WAYLAND_DISPLAY holds an absolute
    // path.
    const bool waylandReachable = isSet(runtimeDir) || (isSet(waylandDisplay) && waylandDisplay[0] == '/');
    std::vector<std::string> drivers;
    for (const std::string& name : all) {
        if (name.empty() || isInvisibleVideoDriver(name)) continue;
        if (SDL_strcasecmp(name.c_str(), "wayland") == 0 && !waylandReachable) continue;
        drivers.push_back(name);
    }
    return drivers;
}

std::string describeMissingDisplay(const char* display, const char* waylandDisplay) {
    if (!isSet(display) && !isSet(waylandDisplay)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return describeOne("DISPLAY", display) + ", " + describeOne("WAYLAND_DISPLAY", waylandDisplay);
}

bool startVisibleVideo(std::string& failure) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (isSet(asked)) {
        // Asked for by name (an offscreen run, a test, a user who knows):
        // whatever it is, it is what they want.
        const std::string driver = oneLine(asked);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        failure = "cannot start video with SDL_VIDEODRIVER=" + driver + ": " + SDL_GetError();
        return false;
    }

    std::vector<std::string> all;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (const char* name = SDL_GetVideoDriver(i)) all.emplace_back(name);
    const std::vector<std::string> drivers =
        visibleVideoDrivers(all, std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
    bool started = false;
    if (!drivers.empty()) {
        // SDL tries the names of a list in turn and takes the first that starts.
        std::string list;
        // E.g. x11 and wayland give "x11,wayland"; a single driver gets no comma.
        for (const std::string& name : drivers) list += (list.empty() ? "" : ",") + name;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // Reset so that a later call does not read this list back at the top as a driver asked for
        // by name.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (started) {
        const char* current = SDL_GetCurrentVideoDriver();
        // Checked again after the start: if the driver SDL settled on shows nothing, the subsystem
        // is shut down and the failure line below is given instead.
        if (current && !isInvisibleVideoDriver(current)) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Reached both when no driver was left to try and when none of them started.
    failure = "no display to open the window on (" +
              describeMissingDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")) +
              "); start the game from a desktop session";
    return false;
}

}  // namespace platform

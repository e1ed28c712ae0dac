/*
 * Turns SDL keyboard and joypad state into the game's input. readKeyboard fills a 256-entry table
 * indexed by the codes that directInputCode gives for each pressed scancode. readPad packs the
 * first pad into one int: direction bits 0..3, and button bits from 4 up. readPad starts the
 * game-controller subsystem on its first call, and after a failure it never retries. Each call
 * refreshes the pad state and follows hotplugging before it reads. A device SDL recognises as a
 * game controller is read through its mapping; any other joystick is read by its raw axis, hat and
 * button numbers.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/KeyMap.h"

namespace platform {

namespace {

// Bits of the pad word.
constexpr int Down = 1 << 0, Left = 1 << 1, Right = 1 << 2, Up = 1 << 3;
// Button n sits at bit 4+n, so button(6) is 1 << 10 = 1024.
constexpr int button(int n) { return 1 << (4 + n); }
// The raw-joystick loop in readPad stops at this count, however many buttons the device reports.
constexpr int MaxButtons = 27;  // bits 4..30 keep the word positive

// A bit is set only when the axis goes past DeadZone, and positive y counts as Down. So x =
// -20000, y = 5000 gives Left alone, and one axis can never set both of its opposite bits.
int stickBits(int x, int y) {
    int bits = 0;
    if (y > SdlInput::DeadZone) bits |= Down;
    if (x < -SdlInput::DeadZone) bits |= Left;
    if (x > SdlInput::DeadZone) bits |= Right;
    if (y < -SdlInput::DeadZone) bits |= Up;
    return bits;
}

// A diagonal hat position carries two SDL flags, so it sets two direction bits, for example Right
// and Up together.
int hatBits(Uint8 hat) {
    int bits = 0;
    if (hat & SDL_HAT_DOWN) bits |= Down;
    if (hat & SDL_HAT_LEFT) bits |= Left;
    if (hat & SDL_HAT_RIGHT) bits |= Right;
    if (hat & SDL_HAT_UP) bits |= Up;
    return bits;
}

// A recognised game controller is numbered like the common DirectInput pad:
// left face button 0, bottom 1, right 2, top 3, shoulders 4 and 5, triggers
// 6 and 7, select 8, start 9, stick clicks 10 and 11, home 12.
struct ControllerButton {
    SDL_GameControllerButton sdl;
    int n;
};
// Triggers 6 and 7 are missing here because SDL reports them as axes, and readPad tests them
// against DeadZone. The d-pad buttons go to the direction bits instead.
constexpr ControllerButton ControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_X, 0},          {SDL_CONTROLLER_BUTTON_A, 1},
    {SDL_CONTROLLER_BUTTON_B, 2},          {SDL_CONTROLLER_BUTTON_Y, 3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_BACK, 8},       {SDL_CONTROLLER_BUTTON_START, 9},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 10}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 11},
    {SDL_CONTROLLER_BUTTON_GUIDE, 12},
};

}  // namespace

SdlInput::~SdlInput() {
    closePad();
    if (padStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The table is zeroed first, so it reads as nothing pressed when video has not started or SDL
// gives no state. Codes of 0, and codes outside the table, are dropped.
void SdlInput::readKeyboard(char keys[256]) {
    std::memset(keys, 0, 256);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return;
    for (int sc = 0; sc < count; ++sc) {
        if (!state[sc]) continue;
        const int code = directInputCode(sc);
        if (code > 0 && code < 256) keys[code] = 1;
    }
}

// With a controller open, joystick_ came from it, so closing the controller is enough. Both
// pointers are cleared so that followHotplug can open a pad again.
void SdlInput::closePad() {
    if (controller_) SDL_GameControllerClose(controller_);
    else if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
}

// A detached pad is closed first. Then, if no pad is open and any device exists, device 0 is
// opened, through the controller interface when SDL has a mapping for it. If opening fails, both
// pointers stay null and the next call tries again.
void SdlInput::followHotplug() {
    if (joystick_ && !SDL_JoystickGetAttached(joystick_)) closePad();
    if (joystick_ || SDL_NumJoysticks() <= 0) return;
    if (SDL_IsGameController(0)) {
        controller_ = SDL_GameControllerOpen(0);
        if (controller_) joystick_ = SDL_GameControllerGetJoystick(controller_);
    } else {
        joystick_ = SDL_JoystickOpen(0);
    }
}

int SdlInput::readPad() {
    if (!padStarted_) {
        if (padFailed_) return 0;
        // The game keeps running (and reading its pad) behind other windows.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            padFailed_ = true;
            return 0;
        }
        padStarted_ = true;
    }
    // The pad is polled rather than read from events, so its state must be refreshed on every call
    // before the reads below.
    SDL_GameControllerUpdate();
    followHotplug();
    if (!joystick_) return 0;

    int bits = 0;
    if (controller_) {
        bits |= stickBits(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX),
                          SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= Down;
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= Left;
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= Right;
        if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= Up;
        for (const ControllerButton& b : ControllerButtons)
            if (SDL_GameControllerGetButton(controller_, b.sdl)) bits |= button(b.n);
        if (SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > DeadZone) bits |= button(6);
        if (SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > DeadZone) bits |= button(7);
        // The controller path returns here, so raw joystick numbers are never added on top of the
        // mapped buttons.
        return bits;
    }
    // A raw joystick takes axes 0 and 1 as the stick and hat 0 as the directions. Both can set
    // direction bits in the same read.
    if (SDL_JoystickNumAxes(joystick_) >= 2)
        bits |= stickBits(SDL_JoystickGetAxis(joystick_, 0), SDL_JoystickGetAxis(joystick_, 1));
    if (SDL_JoystickNumHats(joystick_) >= 1) bits |= hatBits(SDL_JoystickGetHat(joystick_, 0));
    const int buttons = SDL_JoystickNumButtons(joystick_);
    for (int n = 0; n < buttons && n < MaxButtons; ++n)
        if (SDL_JoystickGetButton(joystick_, n)) bits |= button(n);
    return bits;
}

}  // namespace platform

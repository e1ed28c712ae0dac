// Keyboard and the first joypad, read through SDL. The keyboard state is
// kept up to date by the video device's event pump.
#pragma once

#include "platform/device.h"

struct _SDL_Joystick;
struct _SDL_GameController;

namespace platform {

class SdlInput final : public InputDevice {
public:
    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void readKeyboard(char keys[256]) override;
    int readPad() override;

    // Stick deflection (of 32767) below which a direction does not count.
    static constexpr int DeadZone = 16000;

private:
    void followHotplug();
    void closePad();

    bool padStarted_ = false;
    bool padFailed_ = false;
    _SDL_Joystick* joystick_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace platform

// Keyboard and joypad for the headless runner, played from an input script
// by the number of frames presented so far.
#pragma once

#include "platform/device.h"
#include "platform/headless/InputScript.h"

namespace platform {

class ScriptedInput : public InputDevice {
public:
    explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}
    void readKeyboard(char keys[256]) override;
    int readPad() override;
    bool closeRequested() override;

private:
    InputScript script_;
};

}  // namespace platform

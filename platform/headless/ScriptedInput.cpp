/*
 * Each read looks up the script step for the number of frames presented so far; a frame without a
 * step reads as no keys, pad 0 and no close request.
 */
#include "platform/headless/ScriptedInput.h"

namespace platform {

void ScriptedInput::readKeyboard(char keys[256]) {
    const ScriptStep* step = script_.at(presentedFrames());
    for (int k = 0; k < 256; ++k) keys[k] = (step && step->keys.test(static_cast<std::size_t>(k))) ? 1 : 0;
}

int ScriptedInput::readPad() {
    const ScriptStep* step = script_.at(presentedFrames());
    return step ? step->pad : 0;
}

bool ScriptedInput::closeRequested() {
    const ScriptStep* step = script_.at(presentedFrames());
    return step && step->close;
}

}  // namespace platform

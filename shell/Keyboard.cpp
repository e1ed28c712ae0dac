/*
 * Keeps, for each key, how many consecutive frames it has been held down.
 */
#include "shell/Keyboard.h"

#include "platform/platform.h"

void Keyboard::update() {
    char keys[256];
    ReadKeyboardState(keys);
    for (int k = 0; k < 256; ++k) {
        if (keys[k] != 0) {
            pressedFrames[k] += 1;
        } else {
            pressedFrames[k] = 0;
        }
    }
}

// Keyboard and joypad state from the input device.
#include <cstring>

#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/platform.h"

using platform::core::runtime;
using platform::core::TraceLine;
using platform::core::tracing;

// The buffer is cleared first, so with no input device every key reads as up. Only a null buffer
// gives -1. The trace lists the indexes of the keys that are down.
int ReadKeyboardState(char keys[256]) {
    if (!keys) return -1;
    std::memset(keys, 0, 256);
    if (auto* input = runtime().backend.input) input->readKeyboard(keys);
    if (tracing()) {
        int down[256];
        int count = 0;
        for (int k = 0; k < 256; ++k)
            if (keys[k]) down[count++] = k;
        TraceLine("ReadKeyboardState").list(down, count);
    }
    return 0;
}

// Only pad 1 is read. Any other pad number, or no input device, gives 0.
int ReadPadState(int pad) {
    auto* input = runtime().backend.input;
    int result = (pad == 1 && input) ? input->readPad() : 0;
    if (tracing()) TraceLine("ReadPadState").i(pad).arrow().i(result);
    return result;
}

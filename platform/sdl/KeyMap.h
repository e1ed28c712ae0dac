// SDL scancodes to the DirectInput key codes the game reads its keyboard by.
#pragma once

namespace platform {

// DirectInput code of an SDL scancode, or 0 when the key has none.
int directInputCode(int sdlScancode);

}  // namespace platform

// Stand-in for the pad's constructor while the input code is not on this
// branch. Weak, so the real one wins as soon as it is linked in; delete this
// file once it is.
#include "shell/Pad.h"

__attribute__((weak)) Pad::Pad() {
    // Joypad bits of Left, Up, Right, Down, Decide, Cancel, Slow, Pause, spare.
    const int bits[9] = {1, 3, 2, 0, 5, 4, 8, 13, 10};
    for (int i = 0; i < 9; ++i) buttonBit[i] = bits[i];
}

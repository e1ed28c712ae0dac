#pragma once

#include "shell/Singleton.h"

enum class PadButton : int { Left = 0, Up = 1, Right = 2, Down = 3, Decide = 4, Cancel = 5, Slow = 6, Pause = 7, Spare = 8 };

// Joypad 1 with the keyboard folded in: one held-frame count per joypad bit.
class Pad : public Singleton<Pad> {
public:
    int buttonBit[9] = {};
    int heldFrames[16] = {};

    Pad();
    // Reads joypad 1 and counts.
    void update();
    // Folds the keyboard counts into heldFrames (the larger count wins).
    void mergeKeyboard();

    int count(PadButton b) const { return heldFrames[buttonBit[static_cast<int>(b)]]; }
    bool held(PadButton b) const { return count(b) >= 1; }
    bool justPressed(PadButton b) const { return count(b) == 1; }
};

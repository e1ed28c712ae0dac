#pragma once

#include "shell/Singleton.h"

// Consecutive frames each key (by DirectInput key code) has been down.
class Keyboard : public Singleton<Keyboard> {
public:
    int pressedFrames[256] = {};

    // Reads the keyboard and counts.
    void update();
};

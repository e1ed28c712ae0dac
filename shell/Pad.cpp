#include "shell/Pad.h"

#include "platform/platform.h"
#include "shell/Keyboard.h"

namespace {

// The keys folded into each logical button, in the order they are merged.
struct KeyOfButton {
    PadButton button;
    int key;  // DirectInput key code
};

constexpr KeyOfButton MergedKeys[] = {
    {PadButton::Left, 203},   // left arrow
    {PadButton::Up, 200},     // up arrow
    {PadButton::Right, 205},  // right arrow
    {PadButton::Down, 208},   // down arrow
    {PadButton::Decide, 44},  // Z
    {PadButton::Decide, 28},  // Enter
    {PadButton::Cancel, 45},  // X
    {PadButton::Slow, 42},    // left Shift
    {PadButton::Pause, 1},    // Escape
    {PadButton::Spare, 29},   // left Ctrl
    {PadButton::Spare, 46},   // C
};

}  // namespace

Pad::Pad() {
    // Joypad bits: 0 down, 1 left, 2 right, 3 up, 4 + n button n.
    buttonBit[static_cast<int>(PadButton::Left)] = 1;
    buttonBit[static_cast<int>(PadButton::Up)] = 3;
    buttonBit[static_cast<int>(PadButton::Right)] = 2;
    buttonBit[static_cast<int>(PadButton::Down)] = 0;
    buttonBit[static_cast<int>(PadButton::Decide)] = 5;
    buttonBit[static_cast<int>(PadButton::Cancel)] = 4;
    buttonBit[static_cast<int>(PadButton::Slow)] = 8;
    buttonBit[static_cast<int>(PadButton::Pause)] = 13;
    buttonBit[static_cast<int>(PadButton::Spare)] = 10;
    for (int& count : heldFrames) count = 0;
}

void Pad::update() {
    const unsigned bits = static_cast<unsigned>(ReadPadState(1));
    for (int i = 0; i < 16; ++i) {
        if ((bits >> i) & 1u) {
            heldFrames[i] += 1;
        } else {
            heldFrames[i] = 0;
        }
    }
}

void Pad::mergeKeyboard() {
    // Written back, so that next frame's update counts on from the merged
    // value: a key and the joypad button of one logical button form one count.
    const Keyboard& keyboard = Keyboard::instance();
    for (const KeyOfButton& pair : MergedKeys) {
        int& count = heldFrames[buttonBit[static_cast<int>(pair.button)]];
        const int keyCount = keyboard.pressedFrames[pair.key];
        if (keyCount > count) count = keyCount;
    }
}

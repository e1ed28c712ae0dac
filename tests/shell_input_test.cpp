// The held counts of keys and joypad bits, and how the keyboard folds into the
// logical buttons.
#include <gtest/gtest.h>

#include <vector>

#include "shell/Keyboard.h"
#include "shell/Pad.h"
#include "shell_test_support.h"

using namespace shelltest;

namespace {

// One frame of input: the keys held, the joypad word, and the count the button under test must
// show after the keyboard update, the pad update and the merge.
struct InputFrame {
    std::vector<int> keys;
    int padBits;
    int expectedCount;  // of the button under test after the merge
};

// A named run of frames, started with everything released, that checks one logical button.
struct MergeCase {
    const char* name;
    PadButton button;
    std::vector<InputFrame> frames;
};

// The cases pin how the merge counts: the pad's count after its own update is raised to the
// largest count among the button's keys and kept, so the next pad update counts on from it. For
// example, Z held two frames, then Z with bit 5: the pad update gives 1, Z gives 3, and the merge
// stores 3; with Z let go the pad counts on to 4. With the bit released the pad count is 0, so
// only the key's own count shows.
const MergeCase mergeCases[] = {
    {"held Down counts on and is pressed only once", PadButton::Down,
     {{{KeyDown}, 0, 1}, {{KeyDown}, 0, 2}, {{KeyDown}, 0, 3}, {{KeyDown}, 0, 4}, {{}, 0, 0}, {{KeyDown}, 0, 1}}},
    {"Z and Enter on one frame give one press", PadButton::Decide,
     {{{KeyZ, KeyEnter}, 0, 1}, {{KeyZ, KeyEnter}, 0, 2}}},
    {"Enter pressed while Z is held gives no new press", PadButton::Decide,
     {{{KeyZ}, 0, 1}, {{KeyZ}, 0, 2}, {{KeyZ, KeyEnter}, 0, 3}, {{KeyEnter}, 0, 2}}},
    {"joypad button 1 while Z is held continues the count", PadButton::Decide,
     {{{KeyZ}, 0, 1}, {{KeyZ}, 0, 2}, {{KeyZ}, PadBit(5), 3}, {{KeyZ}, PadBit(5), 4}}},
    {"releasing Z while button 1 stays down runs on from the merged count", PadButton::Decide,
     {{{KeyZ}, 0, 1}, {{KeyZ}, PadBit(5), 2}, {{}, PadBit(5), 3}, {{}, PadBit(5), 4}}},
    {"releasing button 1 while Z stays down drops to the key's own count", PadButton::Decide,
     {{{}, PadBit(5), 1}, {{}, PadBit(5), 2}, {{KeyZ}, PadBit(5), 3}, {{KeyZ}, 0, 2}, {{KeyZ}, 0, 3}}},
    {"joypad alone", PadButton::Cancel, {{{}, PadBit(4), 1}, {{}, PadBit(4), 2}, {{}, 0, 0}}},
    {"X is Cancel", PadButton::Cancel, {{{KeyX}, 0, 1}}},
    {"left Shift and button 4 are Slow", PadButton::Slow, {{{KeyLeftShift}, 0, 1}, {{}, 0, 0}, {{}, PadBit(8), 1}}},
    {"Escape and button 9 are Pause", PadButton::Pause, {{{KeyEscape}, 0, 1}, {{}, 0, 0}, {{}, PadBit(13), 1}}},
    {"arrows and directions", PadButton::Left, {{{KeyLeft}, 0, 1}, {{}, 0, 0}, {{}, PadBit(1), 1}}},
    {"up arrow and up", PadButton::Up, {{{KeyUp}, 0, 1}, {{}, 0, 0}, {{}, PadBit(3), 1}}},
    {"right arrow and right", PadButton::Right, {{{KeyRight}, 0, 1}, {{}, 0, 0}, {{}, PadBit(2), 1}}},
    {"down arrow and down", PadButton::Down, {{{}, PadBit(0), 1}, {{}, PadBit(0), 2}}},
    {"left Ctrl and C feed the spare button", PadButton::Spare, {{{KeyLeftCtrl}, 0, 1}, {{KeyC}, 0, 1}, {{}, 0, 0}, {{}, PadBit(10), 1}}},
};

// releaseAll before each case, so no count carries over from the case before.
TEST(ShellInput, MergeRules) {
    InstalledFakes fakes;
    for (const MergeCase& c : mergeCases) {
        fakes.releaseAll();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            const InputFrame& frame = c.frames[f];
            fakes.input.keysDown = frame.keys;
            fakes.input.padBits = frame.padBits;
            Keyboard::instance().update();
            Pad::instance().update();
            // Run after the pad update, because the merge works on the counts that update has just
            // made.
            Pad::instance().mergeKeyboard();
            EXPECT_EQ(Pad::instance().count(c.button), frame.expectedCount) << c.name << ", frame " << f + 1;
        }
    }
}

// The joypad bit read for each of the nine buttons; PadBit(n) in the cases above names these same
// bits.
TEST(ShellInput, ButtonBitsFollowTheJoypadWord) {
    const Pad& pad = Pad::instance();
    const int expected[9] = {1, 3, 2, 0, 5, 4, 8, 13, 10};
    for (int b = 0; b < 9; ++b) EXPECT_EQ(pad.buttonBit[b], expected[b]) << "button " << b;
}

// PadBit(6 + 4) is bit 10 again. Buttons 0 to 7 must all stay at zero while every spare input is
// down.
TEST(ShellInput, SpareInputsTouchNoOtherButton) {
    InstalledFakes fakes;
    fakes.releaseAll();
    fakes.inputStep({KeyC, KeyLeftCtrl}, PadBit(10) | PadBit(6 + 4));
    for (int b = 0; b < 8; ++b) {
        EXPECT_EQ(Pad::instance().count(static_cast<PadButton>(b)), 0) << "button " << b;
    }
}

// Only bits 16 to 31 are set, so none of the sixteen counts may move.
TEST(ShellInput, BitsAboveFifteenAreIgnored) {
    InstalledFakes fakes;
    fakes.releaseAll();
    fakes.inputStep({}, static_cast<int>(0xFFFF0000u));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Pad::instance().heldFrames[i], 0) << "bit " << i;
}

// Keys 0 and 255, the ends of the table, count like any other; Z, released on the second frame, is
// back at 0.
TEST(ShellInput, KeyboardCountsEveryKeyAndResetsOnRelease) {
    InstalledFakes fakes;
    fakes.releaseAll();
    fakes.inputStep({0, 255, KeyZ});
    fakes.inputStep({0, 255});
    const Keyboard& keyboard = Keyboard::instance();
    EXPECT_EQ(keyboard.pressedFrames[0], 2);
    EXPECT_EQ(keyboard.pressedFrames[255], 2);
    EXPECT_EQ(keyboard.pressedFrames[KeyZ], 0);
}

// A count of 1, 6, 11 or 16 leaves 1 modulo 5, so holding the key fires on its first frame and
// then every fifth frame.
TEST(ShellInput, LeftCtrlRuleFiresOnTheFirstAndEveryFifthFrame) {
    InstalledFakes fakes;
    fakes.releaseAll();
    std::vector<int> firing;
    for (int frame = 1; frame <= 16; ++frame) {
        fakes.inputStep({KeyLeftCtrl});
        if (Keyboard::instance().pressedFrames[KeyLeftCtrl] % 5 == 1) firing.push_back(frame);
    }
    EXPECT_EQ(firing, (std::vector<int>{1, 6, 11, 16}));
}

}  // namespace

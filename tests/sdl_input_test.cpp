// Key codes of the SDL input device, and its pad when there is none.
#include <gtest/gtest.h>

#include <SDL.h>
#include <set>

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/SdlInput.h"

namespace {

TEST(SdlKeyMap, KeysTheGameReads) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_1, 2},       {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_Q, 16},      {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_LSHIFT, 42}, {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_X, 45},      {SDL_SCANCODE_C, 46},      {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F12, 88},    {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},  {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_UNKNOWN, 0}, {SDL_SCANCODE_F24, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::directInputCode(c.scancode), c.code) << c.scancode;
    EXPECT_EQ(platform::directInputCode(-1), 0);
    EXPECT_EQ(platform::directInputCode(100000), 0);
}

TEST(SdlKeyMap, LettersAndDigitsAllMapToDistinctCodes) {
    std::set<int> codes;
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_0; ++sc) {
        const int code = platform::directInputCode(sc);
        EXPECT_GT(code, 0) << sc;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 36u);
}

TEST(SdlInputDevice, NoWindowAndNoPadReadAsNothing) {
    platform::SdlInput input;
    char keys[256];
    keys[44] = 7;
    input.readKeyboard(keys);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], 0) << i;
    EXPECT_EQ(input.readPad(), 0);
    EXPECT_EQ(input.readPad(), 0);
}

}  // namespace

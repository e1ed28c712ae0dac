// The window's icon, drawn in code so the binary carries it without files.
#pragma once

struct SDL_Surface;

namespace platform {

// A 32x32 ARGB picture of a little sailing boat with its lantern; the caller
// frees it. nullptr when SDL cannot allocate it.
SDL_Surface* createWindowIcon();

}  // namespace platform

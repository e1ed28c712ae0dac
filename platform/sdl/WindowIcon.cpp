/*
 * Builds the window icon in code by expanding a 16-row character grid into a 32x32 ARGB8888 SDL
 * surface. colourOf turns each character into a pixel colour, and each grid cell is doubled in
 * both directions.
 */
#include "platform/sdl/WindowIcon.h"

#include <SDL.h>

namespace platform {

namespace {

// 16x16 pixel art, doubled to 32x32.
constexpr const char* Art[16] = {
    "......r.........",
    "......rr........",
    "......m.........",
    ".....wm.........",
    "....wwmw........",
    "...wwwmww.......",
    "..wwwwmwww..y...",
    ".wwwwwmwwww.k...",
    "......m....yoy..",
    "......m....yoy..",
    "kkkkkkmkkkkkykkk",
    ".kbbbbbbbbbbbbk.",
    "..kbbbbbbbbbbk..",
    "c..kkkkkkkkkk..c",
    "ncc.nncccnn..ccn",
    "nnnccnnnnnccnnnn",
};

Uint32 colourOf(char c) {
    switch (c) {
        case 'r': return 0xFFD7263Du;  // pennant
        case 'm': return 0xFF5A3A1Au;  // mast
        case 'w': return 0xFFF0EAD6u;  // sail
        case 'y': return 0xFFFFD23Fu;  // lantern
        case 'o': return 0xFFFF8C1Au;  // its flame
        case 'k': return 0xFF1A1A2Eu;  // outline
        case 'b': return 0xFF8B4513u;  // hull
        case 'c': return 0xFF5BC0EBu;  // wave crests
        case 'n': return 0xFF1F4E79u;  // sea
        // Any other character, such as '.', gives 0, which has zero alpha and so is fully
        // transparent in ARGB8888.
        default: return 0x00000000u;
    }
}

}  // namespace

SDL_Surface* createWindowIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    for (int y = 0; y < 32; ++y) {
        // pitch counts bytes and may exceed 32 * 4, so each row start is found through a byte
        // pointer before being read as 32-bit pixels.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        // Halving both coordinates maps each art cell onto a 2x2 block: pixel x=5, y=3 reads
        // Art[1][2].
        for (int x = 0; x < 32; ++x) row[x] = colourOf(Art[y / 2][x / 2]);
    }
    return icon;
}

}  // namespace platform

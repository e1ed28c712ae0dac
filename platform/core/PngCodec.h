// PNG files <-> Pixels through libpng.
#pragma once

#include <string>

#include "platform/device.h"

namespace platform::core {

// The largest picture decoded, on either side. Far above anything the game
// draws (its largest pictures are 960 wide and 879 high), yet small enough
// that a file which merely claims a size cannot make a load take much memory.
inline constexpr int kMaxPictureSide = 4096;

struct PictureLimit {
    int width = kMaxPictureSide;
    int height = kMaxPictureSide;
};

// Any PNG colour type and depth, expanded to 8-bit ARGB. -> "" when decoded;
// otherwise why not, and `out` is left empty: the system's text when the
// file cannot be read, "not a PNG file", "picture of WxH is larger than
// WxH", "data ends before the picture's rows do", or libpng's own message.
// A picture beyond `limit`, or whose file is too short to hold its rows, is
// refused from its header, before anything is allocated for its pixels.
std::string decodePng(const std::string& path, Pixels& out, PictureLimit limit = {});
// The same without the reason: false when the file is missing, not a PNG,
// too large or damaged.
bool loadPng(const std::string& path, Pixels& out);
// An 8-bit RGBA PNG. false when the file cannot be written.
bool savePng(const std::string& path, const Pixels& pixels);

}  // namespace platform::core

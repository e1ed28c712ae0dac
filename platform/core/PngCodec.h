// PNG files <-> Pixels through libpng.
#pragma once

#include <string>

#include "platform/device.h"

namespace platform::core {

// Any PNG colour type and depth, expanded to 8-bit ARGB. false when the file
// is missing, not a PNG or damaged (out is then left empty).
bool loadPng(const std::string& path, Pixels& out);
// An 8-bit RGBA PNG. false when the file cannot be written.
bool savePng(const std::string& path, const Pixels& pixels);

}  // namespace platform::core

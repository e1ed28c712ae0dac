// Text conversion between the game's code page 932 and the UTF-8 that the
// devices, file names and traces use. Bad bytes are replaced, never fatal.
#pragma once

#include <cstddef>
#include <string>

namespace platform::core {

// Undecodable bytes become U+FFFD.
std::string cp932ToUtf8(const char* text, std::size_t length);
std::string cp932ToUtf8(const char* text);
// Characters code page 932 cannot hold, and broken UTF-8, become '?'.
std::string utf8ToCp932(const char* text, std::size_t length);
// Raw UTF-16 (no byte-order mark) to code page 932; a lone surrogate or an
// unmappable character becomes '?'.
std::string utf16ToCp932(const char* bytes, std::size_t length, bool bigEndian);

}  // namespace platform::core

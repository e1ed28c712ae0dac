// Runner messages quote what the user gave (paths, script words) and must stay
// one readable line: bytes that would not show, or would show as nothing, are
// written out as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` with every control byte (C0, DEL, C1), every byte that is not part of
// well-formed UTF-8, every invisible format character (byte order mark,
// zero-width and direction marks, ...) and the backslash itself written as
// \xNN per byte (upper-case hex); printable ASCII and other well-formed UTF-8
// stay as they are.
std::string visibleText(std::string_view text);

}  // namespace platform

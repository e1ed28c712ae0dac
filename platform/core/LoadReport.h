// What a player or packager is told about data the game could not have. The
// game checks no load result and runs on without the missing picture, sound,
// font or text, so the platform says it on stderr instead: one line each,
// naming the file as the game gave it and the reason.
#pragma once

#include <string_view>

namespace platform::core {

// "tolvi: cannot load WHAT: REASON" (pictures, tile strips, sounds, fonts).
void reportCannotLoad(std::string_view what, std::string_view reason);
// "tolvi: cannot open PATH: REASON" (text files).
void reportCannotOpen(std::string_view path, std::string_view reason);
// "tolvi: no installed font can draw Japanese for face FACE (using FONT);
// install fonts-ipafont-gothic": the face was given a font without kana or
// kanji, so the game's Japanese text would come out as empty boxes.
void reportNoJapaneseFont(std::string_view face, std::string_view fontUsed);

// At start-up. When ./dat/ is missing the game was started from the wrong
// folder: one line says so and how to start it, and nothing more is said
// about the files that were to be under it.
void checkDataFolder();

}  // namespace platform::core

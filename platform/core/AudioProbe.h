// Whether a file looks like a sound the mixer could load: a RIFF/WAVE
// header, an ID3 tag or an MPEG audio frame header. Used where no real
// decoder runs, so that handles come out as they would with sound.
#pragma once

#include <string>

namespace platform::core {

// "" when the file looks like a sound; otherwise why not: the system's text
// when it cannot be read, or "not a WAV or MP3 file".
std::string audioFileProblem(const std::string& path);

}  // namespace platform::core

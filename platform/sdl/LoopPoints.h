// Loop points of a looped sound, from a small text file beside it: the file
// "name_loop.txt" for "name.wav" or "name.mp3" holds LOOPSTART=n and either
// LOOPEND=n or LOOPLENGTH=n, in sample frames of the sound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct LoopPoints {
    std::int64_t start = 0;
    std::int64_t end = -1;  // exclusive; -1: the end of the sound
};

// The companion file's path for a sound path.
std::string loopFilePath(const std::string& soundPath);
// Parses the file's text. Anything malformed (a bad number, a negative one,
// an end not after the start, no known key at all) gives nothing: the sound
// then loops whole.
std::optional<LoopPoints> parseLoopPoints(const std::string& text);
// The loop section in frames of a sound `frames` long: [start, end) with
// 0 <= start < end <= frames, or nothing when the points do not fit.
std::optional<LoopPoints> fitLoopPoints(const LoopPoints& points, std::int64_t frames);

}  // namespace platform

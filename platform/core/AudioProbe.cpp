/*
 * Tells from a file's first bytes whether it looks like a sound. audioFileProblem opens the file
 * through openForReading and reads up to twelve bytes. It passes them, with the count actually
 * read, to looksLikeAudio, which checks for a RIFF/WAVE header, an ID3 tag or an MPEG frame
 * header.
 */
#include "platform/core/AudioProbe.h"

#include <cerrno>
#include <cstring>

#include "platform/core/FileOpen.h"

namespace platform::core {
namespace {

bool looksLikeAudio(const unsigned char* h, std::size_t n) {
    if (n >= 12 && std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVE", 4) == 0) return true;
    if (n >= 3 && std::memcmp(h, "ID3", 3) == 0) return true;
    // MPEG audio frame sync: 11 set bits, a valid version, layer and bitrate.
    if (n >= 4 && h[0] == 0xFF && (h[1] & 0xE0) == 0xE0) {
        const int version = (h[1] >> 3) & 3;
        const int layer = (h[1] >> 1) & 3;
        const int bitrate = h[2] >> 4;
        const int rate = (h[2] >> 2) & 3;
        // For example, bytes FF FB 90 give version 3, layer 1, bitrate 9 and rate 0, so they are
        // accepted.
        return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
    }
    return false;
}

}  // namespace

std::string audioFileProblem(const std::string& path) {
    std::string whyNot;
    FilePtr file = openForReading(path, whyNot);
    if (!file) return whyNot;
    unsigned char h[12] = {};
    const std::size_t n = std::fread(h, 1, sizeof h, file.get());
    if (std::ferror(file.get())) return systemReason(errno);
    return looksLikeAudio(h, n) ? std::string() : "not a WAV or MP3 file";
}

}  // namespace platform::core

#include "platform/core/AudioProbe.h"

#include <cstring>
#include <fstream>

namespace platform::core {

bool looksLikeAudioFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char h[12] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const std::streamsize n = in.gcount();
    if (n >= 12 && std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVE", 4) == 0) return true;
    if (n >= 3 && std::memcmp(h, "ID3", 3) == 0) return true;
    // MPEG audio frame sync: 11 set bits, a valid version, layer and bitrate.
    if (n >= 4 && h[0] == 0xFF && (h[1] & 0xE0) == 0xE0) {
        const int version = (h[1] >> 3) & 3;
        const int layer = (h[1] >> 1) & 3;
        const int bitrate = h[2] >> 4;
        const int rate = (h[2] >> 2) & 3;
        return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
    }
    return false;
}

}  // namespace platform::core

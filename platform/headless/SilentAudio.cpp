#include "platform/headless/SilentAudio.h"

#include "platform/core/AudioProbe.h"

namespace platform {

int SilentAudio::load(const std::string& path, int) { return core::looksLikeAudioFile(path) ? count_++ : -1; }

}  // namespace platform

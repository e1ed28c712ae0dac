/*
 * Handles count up from 0 for accepted files only; a refused file returns -1 without using a
 * number.
 */
#include "platform/headless/SilentAudio.h"

#include "platform/core/AudioProbe.h"

namespace platform {

int SilentAudio::load(const std::string& path, int) {
    lastFailure_ = core::audioFileProblem(path);
    return lastFailure_.empty() ? count_++ : -1;
}

}  // namespace platform

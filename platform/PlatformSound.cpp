// Sound handles over the audio device. When there is no sound device the
// game runs silent, yet a file that is a sound still gets its handle.
#include "platform/core/AudioProbe.h"
#include "platform/core/Cp932.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/platform.h"

using platform::core::HandleKind;
using platform::core::runtime;
using platform::core::SoundEntry;
using platform::core::TraceLine;
using platform::core::tracing;

namespace {

// Returns -2 for an unknown handle. Otherwise it returns the device id, which is -1 for a sound
// loaded while no device was open. Callers turn -2 into an error and treat -1 as a silent success.
int deviceSoundOf(int handle) {
    auto& r = runtime();
    int index = r.lookup(handle, HandleKind::Sound);
    return index < 0 ? -2 : r.sounds[static_cast<std::size_t>(index)].sound;
}

}  // namespace

// Voices below 1 are raised to 1. With a device open, its own failure text is used, or a fallback
// when that text is empty. Without a device, audioFileProblem judges the file alone, and a valid
// file gets a handle whose device id is -1. An empty whyNot means success.
int LoadSound(const char* path, int voices) {
    auto& r = runtime();
    int result = -1;
    if (path) {
        std::string utf8 = platform::core::cp932ToUtf8(path);
        int sound = -1;
        std::string whyNot;
        if (r.audioOpen) {
            sound = r.backend.audio->load(utf8, voices < 1 ? 1 : voices);
            if (sound < 0) whyNot = r.backend.audio->lastFailure();
            if (sound < 0 && whyNot.empty()) whyNot = "the sound device refused it";
        } else {
            whyNot = platform::core::audioFileProblem(utf8);
        }
        if (whyNot.empty()) {
            r.sounds.push_back(SoundEntry{sound});
            result = r.newHandle(HandleKind::Sound, static_cast<int>(r.sounds.size() - 1));
        } else {
            platform::core::reportCannotLoad(utf8, whyNot);
        }
    }
    if (tracing()) TraceLine("LoadSound").s(path).i(voices).arrow().i(result);
    return result;
}

int SetSoundVolume(int volume, int sound) {
    if (tracing()) TraceLine("SetSoundVolume").i(volume).i(sound);
    int id = deviceSoundOf(sound);
    if (id == -2) return -1;
    // The volume is clamped to 0..255 before it reaches the device.
    if (id >= 0) runtime().backend.audio->setVolume(id, volume < 0 ? 0 : volume > 255 ? 255 : volume);
    return 0;
}

int StartSound(int sound, PlaybackMode mode, int restart) {
    if (tracing()) TraceLine("StartSound").i(sound).i(static_cast<int>(mode)).i(restart);
    int id = deviceSoundOf(sound);
    if (id == -2) return -1;
    // Only Loop mode asks the device to loop. Every other mode plays once.
    if (id >= 0) runtime().backend.audio->start(id, mode == PlaybackMode::Loop);
    return 0;
}

int HaltSound(int sound) {
    if (tracing()) TraceLine("HaltSound").i(sound);
    int id = deviceSoundOf(sound);
    if (id == -2) return -1;
    if (id >= 0) runtime().backend.audio->halt(id);
    return 0;
}

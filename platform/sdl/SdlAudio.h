// Sounds through SDL2_mixer: every sound owns a few mixer channels (its
// voices) and takes them in turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio final : public AudioDevice {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() override;
    void close() override;
    int load(const std::string& path, int voices) override;
    void setVolume(int sound, int volume) override;
    void start(int sound, bool loop) override;
    void halt(int sound) override;
    std::string lastFailure() const override { return lastFailure_; }

    bool isOpen() const { return open_; }
    // Gain in decibels for a volume 0..255: 50*log10(v/255), at least -100.
    static double gainDb(int volume);
    // The mixer's 0..128 channel volume for a volume 0..255 (0 is silent).
    static int mixerVolume(int volume);
    // How many voices of the sound are sounding now.
    int soundingVoices(int sound) const;
    // True when the sound was given loop points by its companion file.
    bool hasLoopPoints(int sound) const;

    static constexpr int MaxChannels = 1024;

private:
    struct Sound {
        Mix_Chunk* whole = nullptr;
        Mix_Chunk* intro = nullptr;  // loop points: played once before the loop
        Mix_Chunk* loop = nullptr;   // loop points: the part that repeats
        int firstChannel = 0;
        int voices = 0;
        int nextVoice = 0;
        int mixerVolume = 128;
    };
    Sound* find(int sound);
    const Sound* find(int sound) const;
    void stopVoice(int channel);
    void freeSound(Sound& sound);

    bool open_ = false;
    bool mixerStarted_ = false;
    int channelsUsed_ = 0;
    int deviceRate_ = 44100;
    int frameBytes_ = 4;
    std::vector<Sound> sounds_;
    std::string lastFailure_;
};

}  // namespace platform

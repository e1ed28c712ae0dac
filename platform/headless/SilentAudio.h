// Sound for the headless runner: plays nothing, but hands out a sound only
// for a file that is a WAV or MP3, so handles match a run with sound.
#pragma once

#include "platform/device.h"

namespace platform {

class SilentAudio : public AudioDevice {
public:
    bool open() override { return true; }
    void close() override { count_ = 0; }
    int load(const std::string& path, int voices) override;
    void setVolume(int, int) override {}
    void start(int, bool) override {}
    void halt(int) override {}
    std::string lastFailure() const override { return lastFailure_; }

private:
    int count_ = 0;
    std::string lastFailure_;
};

}  // namespace platform

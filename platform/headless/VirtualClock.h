// Time for the headless runner: it moves only when the game sleeps and by a
// fixed amount per presented frame, so runs repeat exactly.
#pragma once

#include "platform/device.h"

namespace platform {

class VirtualClock : public Clock {
public:
    explicit VirtualClock(int frameMs = 0) : frameMs_(frameMs < 0 ? 0 : frameMs) {}
    std::int64_t nowMs() override { return now_; }
    void sleepMs(int ms) override {
        if (ms > 0) now_ += ms;
    }
    void framePresented() override { now_ += frameMs_; }

private:
    std::int64_t now_ = 0;
    int frameMs_;
};

}  // namespace platform

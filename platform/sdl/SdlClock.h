// Wall-clock time for the real game.
#pragma once

#include "platform/device.h"

namespace platform {

class SdlClock final : public Clock {
public:
    std::int64_t nowMs() override;
    void sleepMs(int ms) override;
};

}  // namespace platform

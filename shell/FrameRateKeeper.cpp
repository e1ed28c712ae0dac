#include "shell/FrameRateKeeper.h"

#include <cmath>

#include "platform/platform.h"

namespace {

// The millisecond counter is 31 bits wide and wraps to 0; a difference taken
// modulo 2^31 stays right across one wrap and is never negative, so a wait can
// never exceed its target.
int elapsedSince(int earlier, int later) {
    return static_cast<int>((static_cast<unsigned>(later) - static_cast<unsigned>(earlier)) & 0x7fffffffu);
}

}  // namespace

FrameRateKeeper::FrameRateKeeper() : timeStamps{}, fps(0.0f), callCounter(0) {}

void FrameRateKeeper::update() {
    callCounter += 1;

    int wait = 0;
    const int n = timeStamps.size();
    if (n != 0) {
        const int target = static_cast<int>(static_cast<float>(n) * 16.666666f);
        const int elapsed = elapsedSince(timeStamps.front(), GetMillisecondCount());
        if (target - elapsed > 0) wait = target - elapsed;
    }
    Sleep(wait);

    timeStamps.pushBack(GetMillisecondCount());
    if (timeStamps.size() > WindowSize) timeStamps.popFront();

    if (callCounter == 60) {
        if (timeStamps.size() >= WindowSize) {
            const float interval = static_cast<float>(elapsedSince(timeStamps.front(), timeStamps.back())) /
                                   static_cast<float>(timeStamps.size() - 1);
            if (interval != 0.0f) {
                fps = 0.1f * std::trunc(10.0f * (1000.0f / interval) + 0.5f);
            }
        }
        callCounter = 0;
    }
}

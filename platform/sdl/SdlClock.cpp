#include "platform/sdl/SdlClock.h"

#include <chrono>
#include <thread>

namespace platform {

std::int64_t SdlClock::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SdlClock::sleepMs(int ms) {
    // Sleep(0) gives the rest of the time slice away, as the game expects.
    if (ms <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform

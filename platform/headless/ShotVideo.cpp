#include "platform/headless/ShotVideo.h"

#include "platform/core/PngCodec.h"

namespace platform {

bool ShotVideo::present(const std::vector<std::string>& screenLog) {
    bool ok = inner_.present(screenLog);
    auto [first, last] = shots_.equal_range(presentedFrames());
    if (first == last) return ok;
    Pixels pixels;
    bool haveFrame = inner_.readBackBuffer(pixels);
    for (auto it = first; it != last; ++it) {
        if (!haveFrame)
            failures_.push_back(it->second + ": the back buffer could not be read");
        else if (!core::savePng(it->second, pixels))
            failures_.push_back(it->second + ": cannot write the file");
    }
    return ok;
}

}  // namespace platform

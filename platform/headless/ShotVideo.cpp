/*
 * Presents through the wrapped device first, then looks up the shots listed for presentedFrames();
 * only when there are any is the back buffer read, once, and written to every PNG path for that
 * frame.
 */
#include "platform/headless/ShotVideo.h"

#include <cerrno>
#include <cstring>

#include "platform/core/PngCodec.h"

namespace platform {

bool ShotVideo::present(const std::vector<std::string>& screenLog) {
    bool ok = inner_.present(screenLog);
    auto [first, last] = shots_.equal_range(presentedFrames());
    if (first == last) return ok;
    Pixels pixels;
    bool haveFrame = inner_.readBackBuffer(pixels);
    for (auto it = first; it != last; ++it) {
        if (!haveFrame) {
            failures_.push_back("shot " + it->second + ": the back buffer could not be read");
            continue;
        }
        // errno is cleared so an old value is not reported; when savePng leaves it at 0 the
        // message uses EIO's text.
        errno = 0;
        if (!core::savePng(it->second, pixels))
            failures_.push_back("cannot write the shot " + it->second + ": " + std::strerror(errno ? errno : EIO));
    }
    return ok;
}

}  // namespace platform

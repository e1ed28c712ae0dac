// Window settings, start-up and shut-down, and the frame: clear, present,
// pump, and the on-screen log that rides on every present.
#include <chrono>
#include <cstdarg>
#include <cstring>

#include "platform/core/Cp932.h"
#include "platform/core/Formatted.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/platform.h"

using platform::core::runtime;
using platform::core::TraceLine;
using platform::core::tracing;

namespace {

// Shared by settings that are only traced and never stored. It always returns 0.
int settingTraced(const char* op, int a) {
    if (tracing()) TraceLine(op).i(a);
    return 0;
}

}  // namespace

// These five calls keep nothing; each only leaves a trace line.
int SetRunWhileInactive(int flag) { return settingTraced("SetRunWhileInactive", flag); }
int SetLogFileOutput(int flag) { return settingTraced("SetLogFileOutput", flag); }
int SetFullScreenFitMode(int mode) { return settingTraced("SetFullScreenFitMode", mode); }
int SetWindowIconResource(int resourceId) { return settingTraced("SetWindowIconResource", resourceId); }
int ChangeWindowMode(int windowed) { return settingTraced("ChangeWindowMode", windowed); }

// Only the resizable flag is stored in the window settings.
int SetWindowResizable(int resizable, int stretchToClient) {
    runtime().window.resizable = resizable != 0;
    if (tracing()) TraceLine("SetWindowResizable").i(resizable).i(stretchToClient);
    return 0;
}

// The caption is stored as UTF-8 in the window settings, which InitializeLibrary copies to the
// video device when it opens the window.
int SetWindowCaption(const char* text) {
    runtime().window.titleUtf8 = platform::core::cp932ToUtf8(text);
    if (tracing()) TraceLine("SetWindowCaption").s(text);
    return 0;
}

// A width or height of zero or less returns -1 and keeps the previous size. The colour depth and
// refresh rate are only traced.
int SetScreenMode(int width, int height, int colourBits, int refreshRate) {
    auto& r = runtime();
    int result = 0;
    if (width > 0 && height > 0) {
        r.window.width = width;
        r.window.height = height;
    } else {
        result = -1;
    }
    if (tracing()) TraceLine("SetScreenMode").i(width).i(height).i(colourBits).i(refreshRate).arrow().i(result);
    return result;
}

// After a success, later calls return 0 without reopening. A failed video open leaves initialized
// false, so a later call tries again. Having no video device counts as success. The seed is either
// the fixed backend seed or the wall clock in milliseconds, cut to 32 bits.
int InitializeLibrary() {
    auto& r = runtime();
    int result = 0;
    if (!r.initialized) {
        // A second running copy is refused by the video device, which holds
        // the lock for as long as its window is open.
        platform::WindowSpec shape = r.window;
        shape.offscreen = r.backend.offscreenWindow;
        if (r.backend.video && !r.backend.video->open(shape)) {
            result = -1;
        } else {
            r.initialized = true;
            // No sound device is no error: the game then runs silent.
            r.audioOpen = r.backend.audio && r.backend.audio->open();
            std::uint32_t seed = r.backend.seed;
            if (r.backend.seedFromClock)
                seed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::chrono::system_clock::now().time_since_epoch())
                                                      .count());
            r.rng.seed(seed);
            platform::core::checkDataFolder();
        }
    }
    if (tracing()) TraceLine("InitializeLibrary").arrow().i(result);
    return result;
}

// Hands every loaded resource back through the runtime's releaseAll.
int ShutdownLibrary() {
    if (tracing()) TraceLine("ShutdownLibrary");
    runtime().releaseAll();
    return 0;
}

// Only the back buffer is accepted; any other target gives -1.
int SelectDrawTarget(int target) {
    int result = target == BackBufferScreen ? 0 : -1;
    if (tracing()) TraceLine("SelectDrawTarget").i(target).arrow().i(result);
    return result;
}

// The log is converted to UTF-8 only when it has changed since the last present. The frame counter
// advances even with no video or a failed present, and it drives the dump prefix and the maxFrames
// limit.
int PresentFrame() {
    auto& r = runtime();
    int result = 0;
    if (r.backend.video) {
        if (r.screenLogChanged) {
            r.utf8Log.clear();
            for (const std::string& line : r.screenLog)
                r.utf8Log.push_back(platform::core::cp932ToUtf8(line.data(), line.size()));
            r.screenLogChanged = false;
        }
        if (!r.backend.video->present(r.utf8Log)) result = -1;
    }
    if (tracing()) TraceLine("PresentFrame").arrow().i(result);
    ++r.frames;
    if (r.backend.clock) r.backend.clock->framePresented();
    return result;
}

// The closed flag latches, so once set, later calls return -1 without pumping. A negative
// maxFrames means no limit. With maxFrames 100, the call after the 100th present closes.
int PumpMessages() {
    auto& r = runtime();
    if (!r.closed) {
        if (r.backend.video && !r.backend.video->pumpEvents()) r.closed = true;
        if (r.backend.input && r.backend.input->closeRequested()) r.closed = true;
        if (r.backend.maxFrames >= 0 && r.frames >= r.backend.maxFrames) r.closed = true;
    }
    int result = r.closed ? -1 : 0;
    if (tracing()) TraceLine("PumpMessages").arrow().i(result);
    return result;
}

// Fails only when a video device exists and its clear fails; with no device the result is 0.
int ClearDrawTarget() {
    auto& r = runtime();
    int result = (r.backend.video && !r.backend.video->clear()) ? -1 : 0;
    if (tracing()) TraceLine("ClearDrawTarget").arrow().i(result);
    return result;
}

// ---- On-screen log ----------------------------------------------------------------

namespace {

// The log behaves like a small console: text runs on in the last line, a
// line feed starts a new one, long lines wrap, and only the newest lines that
// fit on the screen are kept.
constexpr std::size_t kLogLines = 44;
// The width is counted in bytes, so a double-byte character takes two of the 118 columns.
constexpr std::size_t kLogColumns = 118;

// These are the code page 932 lead-byte ranges; such a byte starts a two-byte character.
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A two-byte character is measured whole, so it never splits at a wrap. With 117 bytes on the
// line, 117 + 2 > 118 starts a new line. A lead byte at the end of the text counts as one byte,
// and carriage returns are dropped. The oldest lines are removed until 44 remain.
void appendToScreenLog(const char* text, std::size_t length) {
    auto& log = runtime().screenLog;
    if (log.empty()) log.emplace_back();
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            log.emplace_back();
            continue;
        }
        if (c == '\r') continue;
        std::size_t width = (isLeadByte(c) && i + 1 < length) ? 2 : 1;
        if (log.back().size() + width > kLogColumns) log.emplace_back();
        log.back().append(text + i, width);
        i += width - 1;
    }
    while (log.size() > kLogLines) log.erase(log.begin());
    runtime().screenLogChanged = true;
}

}  // namespace

// The text is formatted first and then added to the log. The change flag makes the next
// PresentFrame convert the log again.
int PrintToScreenLog(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    platform::core::Formatted text(format, args);
    va_end(args);
    appendToScreenLog(text.text(), text.size());
    if (tracing()) TraceLine("PrintToScreenLog").s(text.text(), text.size());
    return 0;
}

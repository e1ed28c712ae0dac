// tolvi-headless: the very same game on a virtual clock with scripted input,
// writing a trace of every platform call and, on request, a state line per
// frame, rendered frames offscreen and screenshots.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/RunnerOptions.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/headless/ShotVideo.h"
#include "platform/headless/SilentAudio.h"
#include "platform/headless/VirtualClock.h"
#include "platform/headless/VisibleText.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "shell/gameMain.h"

namespace {

// Every message is one line that names what failed; whatever it quotes from
// the command line or the script is made visible first.
void say(const std::string& message) {
    std::fprintf(stderr, "tolvi-headless: %s\n", platform::visibleText(message).c_str());
}

// Malformed arguments or script: exit 2 with the usage.
int usageError(const std::string& message) {
    say(message);
    std::fputs(platform::kRunnerUsage, stderr);
    return 2;
}

// A file that cannot be read or written: "cannot <doing> FILE: <reason>".
std::string fileFailure(const std::string& doing, const std::string& path, int err) {
    return "cannot " + doing + " " + path + ": " + std::strerror(err ? err : EIO);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// No script is anywhere near this long; the bound keeps a path like /dev/zero
// from eating the memory.
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

// The whole script in `text`, or false with the reason in `error`.
bool readScript(const std::string& path, std::string& text, std::string& error) {
    errno = 0;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = fileFailure("read the script", path, errno);
        return false;
    }
    // A folder opens; reading it is what fails.
    char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        if (text.size() + n > kMaxScriptBytes) {
            error = "cannot read the script " + path + ": longer than 64 MiB";
            return false;
        }
        text.append(buffer, n);
    }
    if (std::ferror(f.get())) {
        error = fileFailure("read the script", path, errno);
        return false;
    }
    return true;
}

// Opens `path` (when given) for the run's output, or says why it cannot.
bool openOutput(FilePtr& f, const std::string& what, const std::string& path) {
    if (path.empty()) return true;
    errno = 0;
    f.reset(std::fopen(path.c_str(), "wb"));
    if (!f) {
        say(fileFailure("write the " + what, path, errno));
        return false;
    }
    std::setvbuf(f.get(), nullptr, _IOFBF, 1 << 20);
    return true;
}

// Flushes and closes; a write that failed during the run fails again here
// with its reason.
bool closeOutput(FilePtr& f, const std::string& what, const std::string& path) {
    if (!f) return true;
    std::FILE* raw = f.release();
    errno = 0;
    bool ok = std::fflush(raw) == 0 && !std::ferror(raw);
    int err = errno;
    if (std::fclose(raw) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) say(fileFailure("write the " + what, path, err));
    return ok;
}

int run(int argc, char** argv) {
    platform::RunnerOptions options;
    std::string error;
    switch (platform::readRunnerCall(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    case platform::RunnerCall::Malformed:
        return usageError(error);
    case platform::RunnerCall::Help:
        errno = 0;
        std::fputs(platform::kRunnerUsage, stdout);
        if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
        say(fileFailure("write the usage to", "stdout", errno));
        return 1;
    case platform::RunnerCall::Run:
        break;
    }

    platform::InputScript script;
    if (!options.scriptPath.empty()) {
        std::string text;
        if (!readScript(options.scriptPath, text, error)) {
            say(error);
            return 1;
        }
        if (!script.parse(text, error)) return usageError(options.scriptPath + ": " + error);
    }

    if (options.render) {
        // No display needed: SDL's offscreen driver gives an OpenGL renderer
        // through EGL; asking for a driver turns batching off unless it is asked for too.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
        setenv("SDL_RENDER_BATCHING", "1", 1);
    }

    platform::VirtualClock clock(options.frameMs);
    platform::ScriptedInput input(std::move(script));
    platform::SilentAudio audio;
    // The real fonts even without a window, so text widths match the game's.
    platform::SdlText text;

    std::unique_ptr<platform::VideoDevice> sdlVideo;
    std::unique_ptr<platform::ShotVideo> video;
    if (options.render) {
        sdlVideo = std::make_unique<platform::SdlVideo>(text);
        video = std::make_unique<platform::ShotVideo>(*sdlVideo, options.shots);
    }

    FilePtr trace, dump;
    if (!openOutput(trace, "trace", options.tracePath) || !openOutput(dump, "dump", options.dumpPath)) return 1;

    platform::Backend backend;
    backend.video = video.get();
    backend.audio = &audio;
    backend.input = &input;
    backend.clock = &clock;
    backend.text = &text;
    backend.seedFromClock = false;
    backend.seed = options.seed;
    backend.singleInstance = false;  // tests run many copies side by side
    backend.maxFrames = options.frames;
    backend.offscreenWindow = true;
    platform::installBackend(backend);
    platform::setTestOptions(options.test);
    platform::setTraceSink(trace.get());
    platform::setStateDumpSink(dump.get());

    int rc = gameMain();

    platform::setTraceSink(nullptr);
    platform::setStateDumpSink(nullptr);
    bool ok = closeOutput(trace, "trace", options.tracePath);
    ok = closeOutput(dump, "dump", options.dumpPath) && ok;
    if (video) {
        for (const std::string& failure : video->failures()) {
            say(failure);
            ok = false;
        }
        long last = platform::presentedFrames();
        for (const auto& [frame, path] : options.shots) {
            if (frame >= last) {
                say("shot " + path + ": frame " + std::to_string(frame) + " was never presented");
                ok = false;
            }
        }
    }
    return ok ? rc : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing given on the command line may end in an abort: whatever escapes
    // is still said, as a failed run.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        say(std::string("stopped by an unexpected error: ") + e.what());
    } catch (...) {
        say("stopped by an unexpected error");
    }
    // The run's files and devices are gone with its frame.
    platform::setTraceSink(nullptr);
    platform::setStateDumpSink(nullptr);
    platform::installBackend(platform::Backend{});
    return 1;
}

// tolvi-headless: the very same game on a virtual clock with scripted input,
// writing a trace of every platform call and, on request, a state line per
// frame, rendered frames offscreen and screenshots.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "shell/gameMain.h"

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "tolvi-headless: %s\n%s", message.c_str(), platform::kRunnerUsage);
    return 2;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openOutput(const std::string& path) {
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (f) std::setvbuf(f.get(), nullptr, _IOFBF, 1 << 20);
    return f;
}

bool closeOutput(FilePtr& f, const std::string& path) {
    if (!f) return true;
    std::FILE* raw = f.release();
    bool ok = !std::ferror(raw);
    ok = std::fclose(raw) == 0 && ok;
    if (!ok) std::fprintf(stderr, "tolvi-headless: error writing %s\n", path.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    platform::RunnerOptions options;
    std::string error;
    if (!platform::parseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return usageError(error);

    platform::InputScript script;
    if (!options.scriptPath.empty()) {
        std::ifstream in(options.scriptPath, std::ios::binary);
        if (!in) return usageError("cannot read the script " + options.scriptPath);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
    if (!options.tracePath.empty() && !(trace = openOutput(options.tracePath)))
        return usageError("cannot write the trace " + options.tracePath);
    if (!options.dumpPath.empty() && !(dump = openOutput(options.dumpPath)))
        return usageError("cannot write the dump " + options.dumpPath);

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
    bool ok = closeOutput(trace, options.tracePath);
    ok = closeOutput(dump, options.dumpPath) && ok;
    if (video) {
        for (const std::string& failure : video->failures()) {
            std::fprintf(stderr, "tolvi-headless: shot %s\n", failure.c_str());
            ok = false;
        }
        long last = platform::presentedFrames();
        for (const auto& [frame, path] : options.shots) {
            if (frame >= last) {
                std::fprintf(stderr, "tolvi-headless: shot %s: frame %ld was never presented\n", path.c_str(), frame);
                ok = false;
            }
        }
    }
    return ok ? rc : 1;
}

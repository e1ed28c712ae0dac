#include "platform/core/Runtime.h"

namespace platform::core {

Runtime gRuntime;

void Runtime::releaseAll() {
    if (backend.text) backend.text->closeAll();
    // Closing is also how a failed open is undone, so every device is closed.
    // The window goes first: closing sound can wait on a sound server that
    // stopped answering, and meanwhile the user must see the game end and be
    // able to start it again.
    if (backend.video) backend.video->close();
    if (backend.audio) backend.audio->close();
    audioOpen = false;
    initialized = false;
    dataFolderMissing = false;
    handles.assign(1, HandleSlot{});
    images.clear();
    fonts.clear();
    sounds.clear();
    files.clear();
}

}  // namespace platform::core

namespace platform {

void installBackend(const Backend& backend) {
    core::Runtime& r = core::runtime();
    r.backend = backend;
    r.rng.seed(backend.seed);
    r.frames = 0;
    r.closed = false;
}

void setTraceSink(std::FILE* sink) { core::runtime().trace = sink; }
void setStateDumpSink(std::FILE* sink) { core::runtime().dump = sink; }
void setTestOptions(const TestOptions& options) { core::runtime().options = options; }
long presentedFrames() { return core::runtime().frames; }
void seedRandom(std::uint32_t seed) { core::runtime().rng.seed(seed); }

}  // namespace platform

// Time, chance and the runner's test hooks.
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/platform.h"

using platform::core::runtime;
using platform::core::TraceLine;
using platform::core::tracing;

// The time is masked to 31 bits, so the result never goes negative and wraps instead. With no
// clock it is 0.
int GetMillisecondCount() {
    auto* clock = runtime().backend.clock;
    int result = clock ? static_cast<int>(clock->nowMs() & 0x7FFFFFFF) : 0;
    if (tracing()) TraceLine("GetMillisecondCount").arrow().i(result);
    return result;
}

// A negative duration is clamped to 0 before the clock sleeps.
int Sleep(int milliseconds) {
    if (tracing()) TraceLine("Sleep").i(milliseconds);
    if (auto* clock = runtime().backend.clock) clock->sleepMs(milliseconds < 0 ? 0 : milliseconds);
    return 0;
}

// Draws from the runtime generator that InitializeLibrary seeds, so a fixed seed gives a
// repeatable sequence.
int RandomUpTo(int n) {
    int result = platform::core::uniformUpTo(runtime().rng, n);
    if (tracing()) TraceLine("RandomUpTo").i(n).arrow().i(result);
    return result;
}

const TestOptions& GetTestOptions() { return runtime().options; }

bool StateDumpWanted() { return runtime().dump != nullptr; }

// Each dump line is prefixed by the number of frames presented so far. Nothing is written without
// a dump stream or for a null line.
void WriteStateDump(const char* line) {
    auto& r = runtime();
    if (!r.dump || !line) return;
    std::fprintf(r.dump, "%ld %s\n", r.frames, line);
}

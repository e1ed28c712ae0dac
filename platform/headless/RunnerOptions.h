// The headless runner's command line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct RunnerOptions {
    std::string scriptPath;
    long frames = -1;  // -1: until the script closes the window
    std::uint32_t seed = 1;
    int frameMs = 0;
    std::string tracePath;
    std::string dumpPath;
    bool render = false;
    std::multimap<long, std::string> shots;  // frame -> PNG path
    TestOptions test;
    bool help = false;  // --help or -h: print the usage and run nothing
};

extern const char* const kRunnerUsage;

// false with a one-line message in `error` when the arguments are wrong.
// --help or -h sets `help` and ends the parse there.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);

enum class RunnerCall { Run, Help, Malformed };

// The command line as the runner takes it. No arguments at all is refused
// (Malformed, with `error` set): it would run the title screen for ever and
// write nothing, which is never what was meant.
RunnerCall readRunnerCall(const std::vector<std::string>& args, RunnerOptions& out, std::string& error);

}  // namespace platform

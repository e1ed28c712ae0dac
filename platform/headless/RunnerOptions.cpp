/*
 * Parses the headless runner's arguments into RunnerOptions, starting from defaults. Each option
 * that takes a value consumes the next argument through the value and number helpers, and the
 * first failure stops parsing with a message in `error`. Checks that span several options run only
 * after every argument is read. readRunnerCall sorts the outcome into Malformed, Help or Run.
 */
#include "platform/headless/RunnerOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace platform {

const char* const kRunnerUsage =
    "usage: tolvi-headless [--script FILE] [--frames N] [--seed S] [--frame-ms MS] [--trace FILE]\n"
    "                      [--dump FILE] [--render] [--shot FRAME:FILE.png]... [--battle D[:S[:P]]]\n"
    "                      [--invincible]\n"
    "       tolvi-headless --help\n";

namespace {

// Accepts an optional sign and digits only, with no blanks. errno catches strtoll overflow, and
// the range check then applies the caller's bounds, so "-1" for --frames fails.
bool parseWhole(const std::string& s, long long min, long long max, long long& out) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (std::size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
    out = RunnerOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advancing i consumes the value, so it is never read as an option. A value starting with
        // "--" is still taken as the value: "--script --frames" makes the script path "--frames".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        auto number = [&](long long min, long long max, long long& v) {
            std::string text;
            if (!value(text)) return false;
            if (!parseWhole(text, min, max, v)) {
                error = a + ": '" + text + "' is not a whole number in " + std::to_string(min) + ".." + std::to_string(max);
                return false;
            }
            return true;
        };
        long long n = 0;
        // Help returns at once, and any later arguments, even unknown ones, are not examined.
        if (a == "--help" || a == "-h") {
            out.help = true;
            return true;
        } else if (a == "--script") {
            if (!value(out.scriptPath)) return false;
        } else if (a == "--frames") {
            if (!number(0, LONG_MAX, n)) return false;
            out.frames = static_cast<long>(n);
        } else if (a == "--seed") {
            // The bounds match the full range of std::uint32_t, so the cast loses nothing.
            if (!number(0, 0xFFFFFFFFLL, n)) return false;
            out.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--frame-ms") {
            if (!number(0, 1000000, n)) return false;
            out.frameMs = static_cast<int>(n);
        } else if (a == "--trace") {
            if (!value(out.tracePath)) return false;
        } else if (a == "--dump") {
            if (!value(out.dumpPath)) return false;
        } else if (a == "--render") {
            out.render = true;
        } else if (a == "--shot") {
            std::string arg;
            if (!value(arg)) return false;
            std::size_t colon = arg.find(':');
            long long frame = 0;
            // The split is at the first colon, so "120:a:b.png" means frame 120 and file
            // "a:b.png". An empty file name is refused.
            if (colon == std::string::npos || !parseWhole(arg.substr(0, colon), 0, LONG_MAX, frame) ||
                colon + 1 >= arg.size()) {
                error = "--shot: expected FRAME:FILE.png, found '" + arg + "'";
                return false;
            }
            out.shots.emplace(static_cast<long>(frame), arg.substr(colon + 1));
        } else if (a == "--battle") {
            std::string arg;
            if (!value(arg)) return false;
            // Omitted parts stay 0, so "2:1" means difficulty 2, shot type 1, phase 0.
            long long parts[3] = {0, 0, 0};
            const long long limits[3] = {3, 2, 15};
            std::size_t start = 0;
            int count = 0;
            bool ok = true;
            while (ok) {
                std::size_t colon = arg.find(':', start);
                std::string part = arg.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
                // An empty part ("1::3", or "1:" with a trailing colon) fails parseWhole. A fourth
                // part fails the count check.
                ok = count < 3 && parseWhole(part, 0, limits[count], parts[count]);
                ++count;
                if (colon == std::string::npos) break;
                start = colon + 1;
            }
            if (!ok) {
                error = "--battle: expected D[:S[:P]] with difficulty 0..3, shot type 0..2, phase 0..15; found '" +
                        arg + "'";
                return false;
            }
            // A later --battle overwrites all three values from an earlier one.
            out.test.battleDifficulty = static_cast<int>(parts[0]);
            out.test.battleShotType = static_cast<int>(parts[1]);
            out.test.battlePhase = static_cast<int>(parts[2]);
        } else if (a == "--invincible") {
            out.test.invincible = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // The check runs after the loop, so --render may come before or after --shot.
    if (!out.shots.empty() && !out.render) {
        error = "--shot needs --render";
        return false;
    }
    return true;
}

RunnerCall readRunnerCall(const std::vector<std::string>& args, RunnerOptions& out, std::string& error) {
    // An empty list is malformed, and `out` is still reset so that callers see defaults.
    if (args.empty()) {
        out = RunnerOptions{};
        error = "no options given";
        return RunnerCall::Malformed;
    }
    // On failure `out` may hold the options read before the bad argument.
    if (!parseRunnerOptions(args, out, error)) return RunnerCall::Malformed;
    return out.help ? RunnerCall::Help : RunnerCall::Run;
}

}  // namespace platform

// Runs the game on the headless runner with an input script, in a working
// directory of its own, and reads back its trace and state dump by frame,
// what it wrote on stderr and its peak memory.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/core/PngCodec.h"
#include "platform/device.h"
#include "temp_folder.h"

namespace shelltest {

// Fills the run's working folder (its root) with what it needs under dat/.
using DataMaker = std::function<void(const std::filesystem::path& root)>;

// The few files the shell needs to tell its sounds apart: each a valid,
// empty WAV, so that every load gets its own handle.
inline void soundsOnly(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "dat" / "se");
    std::filesystem::create_directories(root / "dat" / "music");
    static const unsigned char wav[44] = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                          16,  0,   0,   0,   1,  0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0,
                                          2,   0,   16,  0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
    for (const char* path : {"dat/se/decition.wav", "dat/se/cancel.wav", "dat/music/0_0.mp3", "dat/music/1_0.mp3"}) {
        std::ofstream(root / path, std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    }
}

// A copy of every data file the build made.
inline void builtData(const std::filesystem::path& root) {
    std::filesystem::copy(std::filesystem::path(TOLVI_BUILD_DIR) / "dat", root / "dat",
                          std::filesystem::copy_options::recursive);
}

// The build's data files themselves, through a link: for runs that only read
// them. A link that cannot be made throws, which fails the test that asked.
inline void linkedBuiltData(const std::filesystem::path& root) {
    std::filesystem::create_directory_symlink(std::filesystem::path(TOLVI_BUILD_DIR) / "dat", root / "dat");
}

class GameRun {
public:
    int exitCode = -1;
    std::map<long, std::vector<std::string>> trace;           // frame -> lines without the frame number
    std::map<long, std::map<std::string, std::string>> dump;  // frame -> key -> value
    std::vector<std::pair<long, std::string>> traceInOrder;
    std::string dumpText;  // the dump file as written
    std::vector<std::string> dumpInOrder;  // its lines
    std::string output;    // what the runner wrote on stdout and stderr
    long peakKb = 0;       // the runner's peak resident memory

    // script: the input script's text; extra: further runner options; data:
    // what the working folder holds; keepTrace: false for long runs, whose
    // trace would run to gigabytes.
    GameRun(const std::string& script, const std::string& extra, const DataMaker& data = soundsOnly,
            bool keepTrace = true) {
        if (!root_) return;
        data(root_.path());
        std::ofstream(root_ / "script.txt") << script;
        std::vector<std::string> argv = {TOLVI_HEADLESS, "--script", "script.txt"};
        if (keepTrace) argv.insert(argv.end(), {"--trace", "trace.txt"});
        argv.insert(argv.end(), {"--dump", "dump.txt"});
        std::istringstream options(extra);  // options only, never a path: split at spaces
        for (std::string word; options >> word;) argv.push_back(word);
        // The runner is a child of its own, so that its peak memory is its alone.
        testsupport::ChildOptions where;
        where.workingDir = root_.path();
        where.mergeErrIntoOut = true;
        const testsupport::ChildRun child = testsupport::runChild(argv, where);
        exitCode = child.exitCode;
        peakKb = child.peakKb;
        output = child.failure.empty() ? child.out : child.failure;
        readTrace();
        readDump();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::vector<std::string>& frame(long n) const {
        static const std::vector<std::string> none;
        auto it = trace.find(n);
        return it == trace.end() ? none : it->second;
    }
    // Lines of frame n that start with `prefix`.
    std::vector<std::string> lines(long n, const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : frame(n)) {
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        }
        return found;
    }
    bool has(long n, const std::string& prefix) const { return !lines(n, prefix).empty(); }
    // The first frame with a line that starts with `prefix`, or -1.
    long firstFrameWith(const std::string& prefix) const {
        for (const auto& [n, frameLines] : trace) {
            for (const std::string& line : frameLines) {
                if (line.compare(0, prefix.size(), prefix) == 0) return n;
            }
        }
        return -1;
    }
    std::string state(long n, const std::string& key) const {
        auto it = dump.find(n);
        if (it == dump.end()) return "(no dump)";
        auto value = it->second.find(key);
        return value == it->second.end() ? "(no key)" : value->second;
    }
    // The handle a load returned, from the start-up trace: e.g.
    // handleOf("LoadSound \"./dat/se/cancel.wav\"").
    std::string handleOf(const std::string& loadPrefix) const {
        for (const std::string& line : frame(0)) {
            if (line.compare(0, loadPrefix.size(), loadPrefix) != 0) continue;
            return line.substr(line.rfind("-> ") + 3);
        }
        return "(not loaded)";
    }

    // A screenshot the run saved with --shot FRAME:name.
    bool loadShot(const std::string& name, platform::Pixels& out) const {
        return platform::core::loadPng((root_ / name).string(), out);
    }

private:
    testsupport::TempFolder root_{"shell_scenario"};

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void readTrace() {
        std::ifstream in(root_ / "trace.txt");
        std::string line;
        while (std::getline(in, line)) {
            const std::size_t space = line.find(' ');
            if (space == std::string::npos) continue;
            const long n = std::stol(line.substr(0, space));
            trace[n].push_back(line.substr(space + 1));
            traceInOrder.emplace_back(n, line.substr(space + 1));
        }
    }
    void readDump() {
        dumpText = readFile(root_ / "dump.txt");
        std::istringstream in(dumpText);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            long n = 0;
            words >> n;
            dumpInOrder.push_back(line);
            std::string pair;
            while (words >> pair) {
                const std::size_t eq = pair.find('=');
                if (eq != std::string::npos) dump[n][pair.substr(0, eq)] = pair.substr(eq + 1);
            }
        }
    }
};

}  // namespace shelltest

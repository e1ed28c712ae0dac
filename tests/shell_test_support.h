// Fakes for the shell's in-process tests: a hand-driven clock and input,
// installed as the platform's backend, and a trace captured in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/device.h"
#include "shell/Keyboard.h"
#include "shell/Pad.h"

namespace shelltest {

class FakeClock : public platform::Clock {
public:
    std::int64_t now = 0;
    bool frozen = false;  // sleeping does not move time
    std::vector<int> sleeps;

    std::int64_t nowMs() override { return now; }
    void sleepMs(int ms) override {
        sleeps.push_back(ms);
        if (!frozen) now += ms;
    }
};

class FakeInput : public platform::InputDevice {
public:
    std::vector<int> keysDown;
    int padBits = 0;

    void readKeyboard(char keys[256]) override {
        for (int k : keysDown) keys[k] = 1;
    }
    int readPad() override { return padBits; }
};

// Installs the fakes for one test and removes them afterwards.
class InstalledFakes {
public:
    FakeClock clock;
    FakeInput input;

    InstalledFakes() {
        platform::Backend backend;
        backend.clock = &clock;
        backend.input = &input;
        backend.seedFromClock = false;
        backend.singleInstance = false;
        platform::installBackend(backend);
    }
    ~InstalledFakes() {
        stopTrace();
        platform::installBackend(platform::Backend{});
    }
    InstalledFakes(const InstalledFakes&) = delete;
    InstalledFakes& operator=(const InstalledFakes&) = delete;

    // One frame's input step, as Game::step runs it.
    void inputStep(std::initializer_list<int> keys, int padBits = 0) {
        inputStep(std::vector<int>(keys), padBits);
    }
    void inputStep(const std::vector<int>& keys, int padBits = 0) {
        input.keysDown = keys;
        input.padBits = padBits;
        Keyboard::instance().update();
        Pad::instance().update();
        Pad::instance().mergeKeyboard();
    }
    // Releases everything for long enough that no count survives from an
    // earlier test (the input singletons live for the whole process).
    void releaseAll() { inputStep({}); }

    void startTrace() {
        stopTrace();
        trace_ = std::tmpfile();
        platform::setTraceSink(trace_);
        offset_ = 0;
    }
    void stopTrace() {
        if (!trace_) return;
        platform::setTraceSink(nullptr);
        std::fclose(trace_);
        trace_ = nullptr;
    }
    // Trace lines written since the last call, without their frame numbers.
    std::vector<std::string> newTraceLines() {
        std::vector<std::string> lines;
        if (!trace_) return lines;
        std::fflush(trace_);
        std::fseek(trace_, offset_, SEEK_SET);
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, trace_)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            const std::size_t space = line.find(' ');
            lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
        }
        offset_ = std::ftell(trace_);
        std::fseek(trace_, 0, SEEK_END);  // the platform writes next
        return lines;
    }

private:
    std::FILE* trace_ = nullptr;
    long offset_ = 0;
};

// Key codes the tests press.
constexpr int KeyEscape = 1;
constexpr int KeyEnter = 28;
constexpr int KeyLeftCtrl = 29;
constexpr int KeyLeftShift = 42;
constexpr int KeyZ = 44;
constexpr int KeyX = 45;
constexpr int KeyC = 46;
constexpr int KeyUp = 200;
constexpr int KeyLeft = 203;
constexpr int KeyRight = 205;
constexpr int KeyDown = 208;

constexpr int PadBit(int bit) { return 1 << bit; }

}  // namespace shelltest

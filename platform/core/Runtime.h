// The front end's state for the run: the installed devices, the handle
// tables, the trace and dump sinks, the generator and the on-screen log.
// Shared by the platform/*.cpp operations; nothing outside platform/ sees it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/TextFile.h"
#include "platform/device.h"

namespace platform::core {

enum class HandleKind : std::uint8_t { None, Image, Font, Sound, File };

struct ImageEntry {
    int texture = -1;  // -1: no video device, or the device refused it
    SrcRect src;
};

struct FontEntry {
    int font = -1;  // the text engine's id; -1 without a text engine
};

struct SoundEntry {
    int sound = -1;  // the audio device's id; -1 when playing silent
};

struct HandleSlot {
    HandleKind kind = HandleKind::None;
    int index = 0;
};

struct Runtime {
    Backend backend;
    std::FILE* trace = nullptr;
    std::FILE* dump = nullptr;
    std::FILE* reports = nullptr;  // lines about failed loads; nullptr: stderr
    TestOptions options;
    long frames = 0;
    bool closed = false;
    bool initialized = false;
    bool audioOpen = false;
    bool dataFolderMissing = false;  // ./dat/ was missing at start-up: said once
    std::mt19937 rng{1u};

    // Window settings collected before InitializeLibrary.
    WindowSpec window;

    // One handle space for every kind, so that a handle of one kind never
    // reaches another kind's table. Slot 0 is never used: 0 is the failure
    // value of OpenReadFile.
    std::vector<HandleSlot> handles{HandleSlot{}};
    std::vector<ImageEntry> images;
    std::vector<FontEntry> fonts;
    std::vector<SoundEntry> sounds;
    std::vector<std::unique_ptr<TextFile>> files;

    // The on-screen log in code page 932, one entry per line; utf8Log is its
    // converted copy, rebuilt only when the log changed.
    std::vector<std::string> screenLog;
    std::vector<std::string> utf8Log;
    bool screenLogChanged = false;

    int newHandle(HandleKind kind, int index) {
        handles.push_back(HandleSlot{kind, index});
        return static_cast<int>(handles.size() - 1);
    }
    // -> the table index of a live handle of that kind, or -1.
    int lookup(int handle, HandleKind kind) const {
        if (handle <= 0 || static_cast<std::size_t>(handle) >= handles.size()) return -1;
        const HandleSlot& slot = handles[static_cast<std::size_t>(handle)];
        return slot.kind == kind ? slot.index : -1;
    }
    void releaseAll();
};

// A plain global rather than a function-local static, so that the trace test
// in every operation is a load and a branch with no guard in front of it.
extern Runtime gRuntime;
inline Runtime& runtime() { return gRuntime; }

}  // namespace platform::core

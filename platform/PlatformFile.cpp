// Text files for the dialogue: the whole file is read at open, converted to
// code page 932 when it carries a byte-order mark, and then read from memory.
#include <cstdarg>

#include "platform/core/Cp932.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Runtime.h"
#include "platform/core/Trace.h"
#include "platform/platform.h"

using platform::core::HandleKind;
using platform::core::runtime;
using platform::core::TextFile;
using platform::core::TraceLine;
using platform::core::tracing;

namespace {

// Resolves a handle to its open TextFile. It gives nullptr when lookup returns a negative index,
// and also for a slot that ReleaseHandle has reset, since get() on an emptied pointer yields
// nullptr.
TextFile* fileOf(int handle) {
    auto& r = runtime();
    int index = r.lookup(handle, HandleKind::File);
    return index < 0 ? nullptr : r.files[static_cast<std::size_t>(index)].get();
}

}  // namespace

// The code page 932 path is converted to UTF-8 before opening. The handle records the file's index
// in r.files, which only grows, so earlier indexes stay valid. A null path or a failed open
// returns 0 and makes no handle.
int OpenReadFile(const char* path) {
    auto& r = runtime();
    int result = 0;
    if (path) {
        const std::string utf8 = platform::core::cp932ToUtf8(path);
        std::string whyNot;
        if (auto file = TextFile::open(utf8, whyNot)) {
            r.files.push_back(std::move(file));
            result = r.newHandle(HandleKind::File, static_cast<int>(r.files.size() - 1));
        } else {
            platform::core::reportCannotOpen(utf8, whyNot);
        }
    }
    if (tracing()) TraceLine("OpenReadFile").s(path).arrow().i(result);
    return result;
}

// An unknown handle returns -1 without reading the variadic arguments. The assigned values are
// gathered as text only while tracing, to be appended to the trace line.
int ScanFileFormatted(int file, const char* format, ...) {
    TextFile* f = fileOf(file);
    int result = -1;
    std::string assigned;
    if (f) {
        std::va_list args;
        va_start(args, format);
        result = f->scan(format, args, tracing() ? &assigned : nullptr);
        va_end(args);
    }
    if (tracing()) TraceLine("ScanFileFormatted").i(file).s(format).arrow().i(result).raw(assigned.c_str());
    return result;
}

// Gives -1 for an unknown handle, otherwise readLine's result. A non-negative result is the byte
// count logged from the buffer, so the trace shows exactly what was read.
int ReadFileLine(char* buffer, int size, int file) {
    TextFile* f = fileOf(file);
    int result = f ? f->readLine(buffer, size) : -1;
    if (tracing()) {
        TraceLine line("ReadFileLine");
        line.i(size).i(file).arrow().i(result);
        if (result >= 0) line.s(buffer, static_cast<std::size_t>(result));
    }
    return result;
}

// Frees the file but leaves its empty slot in r.files, so other handles' indexes stay valid. The
// handle is then marked None. Returns 0 on success and -1 when the handle is not an open file.
int ReleaseHandle(int handle) {
    auto& r = runtime();
    int result = -1;
    int index = r.lookup(handle, HandleKind::File);
    if (index >= 0) {
        r.files[static_cast<std::size_t>(index)].reset();
        r.handles[static_cast<std::size_t>(handle)].kind = HandleKind::None;
        result = 0;
    }
    if (tracing()) TraceLine("ReleaseHandle").i(handle).arrow().i(result);
    return result;
}

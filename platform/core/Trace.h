// One trace line per platform call: "<frame> <Operation> <args> [-> <result>]".
// Callers test `tracing()` first, so a run without a trace pays one branch.
#pragma once

#include <cstdio>
#include <string>

#include "platform/core/Runtime.h"

namespace platform::core {

inline bool tracing() { return runtime().trace != nullptr; }

class TraceLine {
public:
    explicit TraceLine(const char* operation);
    ~TraceLine();
    TraceLine(const TraceLine&) = delete;
    TraceLine& operator=(const TraceLine&) = delete;

    TraceLine& i(long long value);
    TraceLine& f(double value);  // floats and doubles alike, %.9g
    // A code page 932 text, converted to UTF-8, quoted and escaped.
    TraceLine& s(const char* cp932);
    TraceLine& s(const char* cp932, std::size_t length);
    TraceLine& colour(unsigned int rgb);
    TraceLine& raw(const char* text);
    // " [v0,v1,...]"
    TraceLine& list(const int* values, int count);
    TraceLine& arrow() { return raw(" ->"); }

private:
    std::FILE* out_;
};

// The quoted form used in the trace, from UTF-8.
std::string quoteUtf8(const std::string& utf8);

}  // namespace platform::core

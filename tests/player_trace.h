// Captures the platform calls made by a piece of game code, one string per
// call without its frame number.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device.h"

namespace player_test {

template <class F>
std::vector<std::string> traced(F&& body) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* sink = open_memstream(&buffer, &size);
    platform::setTraceSink(sink);
    body();
    platform::setTraceSink(nullptr);
    std::fclose(sink);
    std::vector<std::string> lines;
    std::istringstream in(std::string(buffer, size));
    std::free(buffer);
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        lines.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return lines;
}

// Only the lines of one operation.
inline std::vector<std::string> only(const std::vector<std::string>& lines, const std::string& op) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        if (l.compare(0, op.size() + 1, op + " ") == 0 || l == op) out.push_back(l);
    }
    return out;
}

}  // namespace player_test

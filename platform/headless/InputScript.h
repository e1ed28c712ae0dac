// The runner's input script: "<frame> [inputs...]" lines, each holding its
// inputs from that frame until the next line.
#pragma once

#include <bitset>
#include <string>
#include <vector>

namespace platform {

struct ScriptStep {
    long frame = 0;
    std::bitset<256> keys;
    int pad = 0;
    bool close = false;
};

class InputScript {
public:
    // false with a message "line N: ..." in `error` when the text is malformed.
    // A UTF-8 byte order mark at the very start is skipped. The message quotes
    // the script's bytes as they are: make it visible before showing it.
    bool parse(const std::string& text, std::string& error);
    // The step in force at `frame`, or nullptr before the first line.
    const ScriptStep* at(long frame) const;
    const std::vector<ScriptStep>& steps() const { return steps_; }

    // The DirectInput key code of a named key, or -1.
    static int keyCode(const std::string& name);

private:
    std::vector<ScriptStep> steps_;
};

}  // namespace platform

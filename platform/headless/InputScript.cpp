/*
 * Turns the runner's script text into steps with strictly increasing frame numbers. Each line
 * holds a frame number followed by inputs: named keys, K<code>, PAD<bit> or CLOSE. Any error
 * clears every step and reports the line number. at() then finds, by binary search over that
 * ordering, the step in force at a given frame.
 */
#include "platform/headless/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

struct NamedKey {
    const char* name;
    int code;
};
constexpr NamedKey kNamedKeys[] = {
    {"ESCAPE", 1}, {"RETURN", 28}, {"LCONTROL", 29}, {"LSHIFT", 42}, {"Z", 44},     {"X", 45},
    {"C", 46},     {"UP", 200},    {"LEFT", 203},    {"RIGHT", 205}, {"DOWN", 208},
};

// A whole decimal number in [0, max], or -1.
long parseNumber(const std::string& s, long max) {
    // The digits-only check rejects signs and blanks. The 12-digit cap, together with the errno
    // test, keeps strtol within range. Leading zeros are allowed: "007" gives 7.
    if (s.empty() || s.size() > 12) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    errno = 0;
    long v = std::strtol(s.c_str(), nullptr, 10);
    return (errno || v > max) ? -1 : v;
}

}  // namespace

int InputScript::keyCode(const std::string& name) {
    for (const NamedKey& k : kNamedKeys)
        if (name == k.name) return k.code;
    return -1;
}

bool InputScript::parse(const std::string& text, std::string& error) {
    steps_.clear();
    // Editors may start a UTF-8 file with a byte order mark; like the game's
    // own text reader, skip it there (anywhere else its bytes are taken as they stand).
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Text shorter than the mark simply compares unequal and is used whole.
    std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // '#' starts a comment anywhere on the line.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        // Blank and comment-only lines add no step, but they still count toward the line numbers
        // in messages.
        if (!(words >> word)) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            // Clearing here means a failed parse never leaves a partial script behind.
            steps_.clear();
            return false;
        };
        ScriptStep step;
        step.frame = parseNumber(word, 1000000000L);
        if (step.frame < 0) return fail("expected a frame number, found '" + word + "'");
        // The strictly increasing order is what lets at() use upper_bound. A repeated frame is an
        // error.
        if (!steps_.empty() && step.frame <= steps_.back().frame)
            return fail("frame " + word + " does not come after frame " + std::to_string(steps_.back().frame));
        while (words >> word) {
            if (word == "CLOSE") {
                step.close = true;
            } else if (int code = keyCode(word); code >= 0) {
                step.keys.set(static_cast<std::size_t>(code));
            } else if (word.size() > 3 && word.compare(0, 3, "PAD") == 0) {
                long bit = parseNumber(word.substr(3), 31);
                if (bit < 0) return fail("joypad bit out of range 0..31 in '" + word + "'");
                // "PAD3" sets bit 3, which adds 8 to the pad mask.
                step.pad |= static_cast<int>(1u << bit);
            } else if (word.size() > 1 && word[0] == 'K') {
                long code = parseNumber(word.substr(1), 255);
                if (code < 0) return fail("key code out of range 0..255 in '" + word + "'");
                step.keys.set(static_cast<std::size_t>(code));
            } else {
                return fail("unknown input '" + word + "'");
            }
        }
        steps_.push_back(step);
    }
    return true;
}

const ScriptStep* InputScript::at(long frame) const {
    // upper_bound finds the first step after `frame`, so the one before it is in force. With steps
    // at 0 and 60, frame 59 gives step 0 and frame 60 gives step 60.
    auto it = std::upper_bound(steps_.begin(), steps_.end(), frame,
                               [](long f, const ScriptStep& s) { return f < s.frame; });
    return it == steps_.begin() ? nullptr : &*(it - 1);
}

}  // namespace platform

/*
 * Finds, reads and fits the loop points of a sound. loopFilePath names the companion file,
 * parseLoopPoints turns its text into a start and an optional end, and fitLoopPoints cuts these to
 * the sound's length. Parsing needs only the text; fitting is done once the frame count is known.
 */
#include "platform/sdl/LoopPoints.h"

#include <cctype>
#include <limits>

namespace platform {

std::string loopFilePath(const std::string& soundPath) {
    const std::size_t slash = soundPath.find_last_of('/');
    const std::size_t dot = soundPath.find_last_of('.');
    // A dot counts only when it lies in the last path part: "a/b.wav" gives "a/b_loop.txt", but
    // "music.d/intro" gives "music.d/intro_loop.txt".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? soundPath.substr(0, dot) : soundPath) + "_loop.txt";
}

namespace {

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// A plain decimal count; anything else (sign, spaces inside, overflow) fails.
std::optional<std::int64_t> count(const std::string& s) {
    // At most 15 digits keeps v below 10^15, so the multiply cannot overflow int64.
    if (s.empty() || s.size() > 15) return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::optional<LoopPoints> parseLoopPoints(const std::string& text) {
    std::optional<std::int64_t> start, end, length;
    bool any = false;
    std::size_t pos = 0;
    // The <= gives text after the last newline, and an empty text, one pass; pos then moves past
    // the end, which stops the loop.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        const std::string line = trim(text.substr(pos, eol - pos));
        pos = eol + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        const std::string key = trim(line.substr(0, eq));
        const std::optional<std::int64_t> value = count(trim(line.substr(eq + 1)));
        std::optional<std::int64_t>* slot = nullptr;
        if (key == "LOOPSTART") slot = &start;
        if (key == "LOOPEND") slot = &end;
        if (key == "LOOPLENGTH") slot = &length;
        if (!slot) continue;  // other keys are someone else's business
        if (!value) return std::nullopt;
        *slot = value;
        any = true;
    }
    if (!any) return std::nullopt;
    LoopPoints points;
    // E.g. LOOPSTART=100 with LOOPLENGTH=50 gives end 150; LOOPEND wins over LOOPLENGTH when both
    // are given, and a repeated key keeps its last value.
    points.start = start.value_or(0);
    if (end)
        points.end = *end;
    else if (length)
        points.end = points.start + *length;
    // end is still -1 when neither LOOPEND nor LOOPLENGTH appeared, meaning the loop runs to the
    // sound's end.
    if (points.end != -1 && points.end <= points.start) return std::nullopt;
    return points;
}

std::optional<LoopPoints> fitLoopPoints(const LoopPoints& points, std::int64_t frames) {
    LoopPoints fitted = points;
    // Both -1 and an end past the sound are cut to the sound's length; e.g. start 100 in an
    // 80-frame sound then fails the next check and gives nothing.
    if (fitted.end == -1 || fitted.end > frames) fitted.end = frames;
    if (fitted.start < 0 || fitted.start >= fitted.end) return std::nullopt;
    return fitted;
}

}  // namespace platform

// When the opening spell card makes its sounds: read from the platform trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "pattern00_support.h"

using namespace phase0;

namespace {

// Handles no loaded sound has, so that the trace names each sound plainly.
constexpr int LaserSound = 9001;
constexpr int ShotSound1 = 9002;
constexpr int ShotSound2 = 9003;

// Captures the trace in memory and hands out what each call added.
class TraceCapture {
public:
    TraceCapture() : file_(open_memstream(&buffer_, &size_)) { platform::setTraceSink(file_); }
    ~TraceCapture() {
        platform::setTraceSink(nullptr);
        std::fclose(file_);
        std::free(buffer_);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The card's sounds started since the last look, in order, as "laser",
    // "shot1" and "shot2" separated by spaces.
    std::string soundsSinceLastLook() {
        std::fflush(file_);
        std::string text(buffer_ + read_, size_ - read_);
        read_ = size_;
        std::istringstream lines(text);
        std::string line, out;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string frame, op;
            int handle = 0;
            if (!(words >> frame >> op >> handle) || op != "StartSound") continue;
            const char* name = handle == LaserSound   ? "laser"
                               : handle == ShotSound1 ? "shot1"
                               : handle == ShotSound2 ? "shot2"
                                                      : nullptr;
            if (!name) continue;
            if (!out.empty()) out += ' ';
            out += name;
        }
        return out;
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::size_t read_ = 0;
    std::FILE* file_;
};

std::string expectedSounds(int d, int t) {
    std::string out;
    auto add = [&out](const char* s) {
        if (!out.empty()) out += ' ';
        out += s;
    };
    if (t == 120) add("laser");
    if (t >= 300 && t % 5 == 0) add("shot1");
    if (d >= 1 && t >= 480 && t % 60 == 0) add("shot2");
    return out;
}

}  // namespace

// The warning lines sound once, every barrier volley once, every aimed fan
// once after its volley; the big bullets and the late streams are silent.
TEST(Phase0Sounds, OnePerGroupAndNoneForBigBulletsOrLateStreams) {
    for (int d : {0, 1, 3}) {
        SCOPED_TRACE(d);
        Phase0Run run(d);
        run.b.laserSound = LaserSound;
        run.b.shotSound1 = ShotSound1;
        run.b.shotSound2 = ShotSound2;
        TraceCapture trace;
        for (int t = 0; t <= 1100; ++t) {
            ASSERT_EQ(run.b.phaseTimer, t);
            run.frame(d == 3 && t == 199 ? 40000 : 0);  // Lunatic: late streams from t = 200
            ASSERT_EQ(trace.soundsSinceLastLook(), expectedSounds(d, t)) << "t = " << t;
        }
    }
}

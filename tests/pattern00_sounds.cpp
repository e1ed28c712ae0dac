// When the opening spell card makes its sounds: read from the platform trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "pattern_support.h"

using namespace pattern_support;

namespace {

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
        nameSounds(run.b);
        SoundLog trace;
        for (int t = 0; t <= 1100; ++t) {
            ASSERT_EQ(run.b.phaseTimer, t);
            run.frame(d == 3 && t == 199 ? 40000 : 0);  // Lunatic: late streams from t = 200
            ASSERT_EQ(trace.names(), expectedSounds(d, t)) << "t = " << t;
        }
    }
}

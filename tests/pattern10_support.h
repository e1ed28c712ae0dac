// Drives one phase's pattern in-process, frame by frame, the way the battle
// loop does (the pattern with timer t, then the phase step), and listens to
// the sounds it starts through the platform trace. Used by the tests of
// phases 10 and 11.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Battle.h"
#include "pattern_support.h"

namespace phase10 {

using pattern_support::movedOnce;
using pattern_support::Pi;
using pattern_support::Point;

// A handle no loaded sound has, so that the trace names the volley sound plainly.
constexpr int ShotSound1 = 9102;

// The shared driver with the player at (336, 640) and the volley sound named.
struct PhaseRun : pattern_support::PhaseRun {
    PhaseRun(int phaseIndex, int d) : pattern_support::PhaseRun(phaseIndex, d, 640, ShotSound1) {}
};

// Captures the trace in memory and counts the volley sounds each look.
class SoundCapture : pattern_support::TraceTap {
public:
    // How many sounds of any kind, and how many volley sounds, were started
    // since the last look.
    struct Count {
        int all = 0;
        int shot1 = 0;
    };
    Count sinceLastLook() {
        Count c;
        for (int handle : pattern_support::startedHandles(takeNew())) {
            ++c.all;
            if (handle == ShotSound1) ++c.shot1;
        }
        return c;
    }
};

inline std::string difficultyName(const testing::TestParamInfo<int>& info) {
    return pattern_support::nameByDifficulty(info);
}

}  // namespace phase10

// Whole battle frames on the headless runner: the player's shots wear the
// boss down until the first phase ends by hit points.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace {

using Dump = std::vector<std::map<std::string, std::string>>;  // by frame

// Runs a battle from its first frame with the given input script and reads
// back the state dump. No data files: the battle runs without dialogue.
Dump runBattle(const std::string& script, int frames) {
    const testsupport::TempFolder root("player_scenario");
    if (!root) return {};
    std::ofstream(root / "script.txt") << script;
    testsupport::ChildOptions inRoot;
    inRoot.workingDir = root.path();
    const testsupport::ChildRun child =
        testsupport::runChild({TOLVI_HEADLESS, "--battle", "1:1", "--invincible", "--script", "script.txt", "--dump",
                               "dump.txt", "--frames", std::to_string(frames)},
                              inRoot);
    EXPECT_EQ(child.exitCode, 0) << child.failure << child.err;
    Dump dump(static_cast<std::size_t>(frames) + 1);
    std::ifstream in(root / "dump.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::size_t n = 0;
        words >> n;
        if (n >= dump.size()) continue;
        for (std::string pair; words >> pair;) {
            const auto eq = pair.find('=');
            if (eq != std::string::npos) dump[n][pair.substr(0, eq)] = pair.substr(eq + 1);
        }
    }
    return dump;
}

int value(const Dump& dump, std::size_t frame, const char* key) {
    auto it = dump[frame].find(key);
    return it == dump[frame].end() ? -12345 : std::atoi(it->second.c_str());
}

}  // namespace

TEST(PlayerScenario, ShootingEndsTheFirstPhaseByHitPoints) {
    constexpr int Frames = 1800;
    const Dump shooting = runBattle("0 Z\n", Frames);

    std::size_t end = 0;
    for (std::size_t f = 1; f < shooting.size(); ++f) {
        if (value(shooting, f, "phase") == 1) {
            end = f;
            break;
        }
    }
    ASSERT_GT(end, 0u) << "phase 0 never ended";
    EXPECT_GT(value(shooting, end - 1, "timeLeft"), 0);  // time was left over

    int activeFrames = 0;
    int lastHp = 80000;
    for (std::size_t f = 1; f < end; ++f) {
        const int hp = value(shooting, f, "hp");
        if (value(shooting, f, "bstate") != 1) continue;
        ++activeFrames;
        EXPECT_LE(hp, lastHp) << f;
        lastHp = hp;
    }
    EXPECT_GT(activeFrames, 0);
    EXPECT_LT(lastHp, 80000);
    EXPECT_GT(value(shooting, end - 1, "shots"), 0);
    EXPECT_EQ(value(shooting, end, "lives"), 3);

    // Without shooting the same frames leave the boss untouched.
    const Dump idle = runBattle("0\n", static_cast<int>(end) + 10);
    ASSERT_FALSE(idle[end].empty());
    for (std::size_t f = 1; f <= end; ++f) {
        ASSERT_EQ(value(idle, f, "phase"), 0) << f;
        if (value(idle, f, "bstate") == 1) {
            ASSERT_EQ(value(idle, f, "hp"), 80000) << f;
        }
    }
}

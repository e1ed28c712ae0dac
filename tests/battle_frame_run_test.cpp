// Whole battles on the headless runner: an invincible player who never
// shoots lets every phase run out of time, so the phase sequence, each
// phase's length and the frame of the victory follow from the phase table
// alone. Left Ctrl is held throughout to hurry the dialogues along.
//
// Every difficulty is played from the first phase; the late starts check
// the end of the fight again from a direct start at its last phases.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct DumpLine {
    long frame = 0;
    std::map<std::string, std::string> values;
    int get(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? -12345 : std::atoi(it->second.c_str());
    }
    float getFloat(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? -12345.0f : std::strtof(it->second.c_str(), nullptr);
    }
};

// Runs the runner from the build directory, where dat/ lives.
std::vector<DumpLine> runBattle(const std::string& battle, long frames) {
    char dir[] = "/tmp/battle_frame_run_XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::filesystem::path root = dir;
    std::ofstream(root / "script.txt") << "0 LCONTROL\n";
    const std::string command = std::string("'") + TOLVI_HEADLESS + "' --battle " + battle +
                                " --invincible --script '" + (root / "script.txt").string() + "' --frames " +
                                std::to_string(frames) + " --dump '" + (root / "dump.txt").string() + "' > '" +
                                (root / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::vector<DumpLine> lines;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(root / "dump.txt");
        std::string text;
        while (std::getline(in, text)) {
            std::istringstream words(text);
            DumpLine line;
            words >> line.frame;
            std::string pair;
            while (words >> pair) {
                size_t eq = pair.find('=');
                if (eq != std::string::npos) line.values[pair.substr(0, eq)] = pair.substr(eq + 1);
            }
            lines.push_back(std::move(line));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return lines;
}

// Seconds of each phase by difficulty (Easy, Normal, Hard, Lunatic).
int secondsOf(int phase, int difficulty) {
    static const int common[15] = {60, 40, 50, 40, 50, 40, 50, 40, 50, 40, 50, 40, 55, 0, 150};
    if (phase == 13) return difficulty == 0 ? 40 : difficulty == 1 ? 50 : 60;
    if (phase == 15) return 30 * (difficulty + 2);
    return common[phase];
}

struct RunCase {
    int difficulty;
    int firstPhase;
};

void checkRun(const RunCase& c) {
    const int lastPhase = c.difficulty == 0 ? 14 : 15;
    long battleFrames = 0;
    for (int p = c.firstPhase; p <= lastPhase; ++p) battleFrames += 180 + 60 * secondsOf(p, c.difficulty) - 1;
    // Room for the opening dialogue, the clear sequence and the closing one.
    const long frames = battleFrames + 3000;
    const std::vector<DumpLine> dump =
        runBattle(std::to_string(c.difficulty) + ":0:" + std::to_string(c.firstPhase), frames);
    ASSERT_GT(dump.size(), static_cast<size_t>(battleFrames)) << "the runner failed or stopped early";

    // The fight's clock starts once the opening dialogue is over.
    long talkEnd = -1;
    for (const DumpLine& l : dump)
        if (l.get("scene") == 100 && l.get("talk") == 0) {
            talkEnd = l.frame;
            break;
        }
    ASSERT_GT(talkEnd, 0);
    auto at = [&](long frame) -> const DumpLine& { return dump.at(static_cast<size_t>(frame - dump.front().frame)); };
    EXPECT_EQ(at(talkEnd).get("timer"), -180);
    EXPECT_EQ(at(talkEnd).get("phase"), c.firstPhase);
    // The boss enters from above and stands at the top from timer -60.
    EXPECT_EQ(at(talkEnd).getFloat("bossY"), -300.0f);
    EXPECT_NEAR(at(talkEnd + 120).getFloat("bossY"), 150.0f, 1e-3);
    EXPECT_NEAR(at(talkEnd + 120).getFloat("bossX"), 336.0f, 1e-3);

    // First call of each phase: the dump after it shows timer 1. Last call:
    // the frame whose dump shows the next phase (or the defeat).
    std::map<int, long> firstCall, phaseEnd;
    std::vector<int> order;
    long defeat = -1, victory = -1;
    for (size_t i = 1; i < dump.size(); ++i) {
        const DumpLine& l = dump[i];
        const DumpLine& before = dump[i - 1];
        if (l.get("scene") == 100 && l.get("timer") == 1 && before.get("timer") == 0 && l.get("bstate") != 20) {
            firstCall[l.get("phase")] = l.frame;
            order.push_back(l.get("phase"));
        }
        if (before.get("scene") == 100 && l.get("phase") == before.get("phase") + 1) phaseEnd[before.get("phase")] = l.frame;
        if (l.get("bstate") == 10 && defeat < 0) defeat = l.frame;
        if (l.get("scene") == 101 && victory < 0) victory = l.frame;
    }
    std::vector<int> expectedOrder;
    for (int p = c.firstPhase; p <= lastPhase; ++p) expectedOrder.push_back(p);
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(firstCall[c.firstPhase], talkEnd + 181);

    long expectedStart = talkEnd + 181;
    for (int p = c.firstPhase; p <= lastPhase; ++p) {
        const long calls = 60L * secondsOf(p, c.difficulty) - 1;
        EXPECT_EQ(firstCall[p], expectedStart) << "phase " << p;
        const long end = p == 15 ? defeat : phaseEnd[p];
        EXPECT_EQ(end - firstCall[p] + 1, calls) << "pattern calls of phase " << p;
        expectedStart += calls + 180;
    }
    // Easy's phase 14 ends in the defeat on the same frame.
    if (c.difficulty == 0) {
        EXPECT_EQ(defeat, phaseEnd[14]);
    }
    EXPECT_EQ(at(defeat).get("bstate"), 10);
    EXPECT_EQ(at(defeat + 1).get("bstate"), 20);
    EXPECT_EQ(at(defeat + 1).get("bullets"), 0);
    EXPECT_EQ(victory, defeat + 301);
    EXPECT_EQ(victory, talkEnd + battleFrames + 301);
    EXPECT_EQ(at(victory).get("bstate"), 0);
    // The closing dialogue leads back to the menu.
    EXPECT_EQ(dump.back().get("scene"), 10);
}

std::string runName(const ::testing::TestParamInfo<RunCase>& info) {
    static const char* const names[] = {"Easy", "Normal", "Hard", "Lunatic"};
    return std::string(names[info.param.difficulty]) + "FromPhase" + std::to_string(info.param.firstPhase);
}

class BattleRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(BattleRun, PhasesRunOutOnTimeInOrderToTheVictory) { checkRun(GetParam()); }

// Easy ends after phase 14, the others after phase 15.
const RunCase lateRuns[] = {{0, 14}, {1, 15}};
INSTANTIATE_TEST_SUITE_P(Late, BattleRun, ::testing::ValuesIn(lateRuns), runName);

class FullBattleRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(FullBattleRun, PhasesRunOutOnTimeInOrderToTheVictory) { checkRun(GetParam()); }

const RunCase fullRuns[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
INSTANTIATE_TEST_SUITE_P(Whole, FullBattleRun, ::testing::ValuesIn(fullRuns), runName);

}  // namespace

// The opening spell card played through by the headless runner on every
// difficulty, checked frame by frame from the state dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace {

using DumpLine = std::map<std::string, std::string>;

struct CardRun {
    int exitCode = -1;
    std::vector<DumpLine> lines;
};

// Runs the battle from its start on difficulty d with the player invincible
// and left Ctrl held (it hurries the opening dialogue and never shoots, so the
// card runs its full time). The runner runs from the build directory, where
// dat/ lives; its files go to a folder of each run's own, so the difficulties
// can run side by side.
CardRun runCard(int d, int frames) {
    CardRun run;
    const testsupport::TempFolder folder("pattern00_run_" + std::to_string(d));
    if (!folder) return run;
    std::ofstream(folder / "script") << "# hold left Ctrl: the dialogue hurries, nothing is fired\n1 LCONTROL\n";
    testsupport::ChildOptions fromBuild;
    fromBuild.workingDir = TOLVI_BUILD_DIR;
    const testsupport::ChildRun child = testsupport::runChild(
        {TOLVI_HEADLESS, "--battle", std::to_string(d) + ":0:0", "--invincible", "--frames", std::to_string(frames),
         "--script", (folder / "script").string(), "--dump", (folder / "dump").string()},
        fromBuild);
    run.exitCode = child.exitCode;
    std::ifstream in(folder / "dump");
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        DumpLine line;
        std::string word;
        words >> line["frame"];
        while (words >> word) {
            const std::size_t eq = word.find('=');
            if (eq != std::string::npos) line[word.substr(0, eq)] = word.substr(eq + 1);
        }
        run.lines.push_back(std::move(line));
    }
    return run;
}

int num(const DumpLine& line, const char* key) {
    auto it = line.find(key);
    return it == line.end() ? -99999 : std::stoi(it->second);
}
float real(const DumpLine& line, const char* key) {
    auto it = line.find(key);
    return it == line.end() ? -99999.0f : std::stof(it->second);
}

}  // namespace

class Phase0Headless : public testing::TestWithParam<int> {};

TEST_P(Phase0Headless, RunsItsFullTimeFromItsRowWithinTheStores) {
    const int d = GetParam();
    // Set-up, the dialogue, 180 frames of entry and 60 seconds of card.
    const CardRun run = runCard(d, 3900);
    ASSERT_EQ(run.exitCode, 0);

    // The frames of the card: the dump is written after the frame's phase
    // step, so a call with timer t shows timer t + 1.
    std::size_t first = 0;
    while (first < run.lines.size() &&
           !(num(run.lines[first], "scene") == 100 && num(run.lines[first], "phase") == 0 &&
             num(run.lines[first], "timer") == 1))
        ++first;
    ASSERT_LT(first, run.lines.size()) << "the card never started";

    const DumpLine& start = run.lines[first];
    EXPECT_EQ(num(start, "bstate"), 1);
    EXPECT_EQ(num(start, "hp"), 80000);
    EXPECT_EQ(num(start, "maxHp"), 80000);
    EXPECT_EQ(num(start, "timeLeft"), 60);
    EXPECT_EQ(num(start, "endMove"), 0);
    EXPECT_EQ(num(start, "moveMode"), 2);
    EXPECT_EQ(num(start, "shikigami"), 4);
    EXPECT_EQ(num(start, "lasers"), 0);
    EXPECT_EQ(num(start, "bullets"), 0);

    int peak = 0;
    std::size_t i = first;
    for (; i < run.lines.size() && num(run.lines[i], "phase") == 0; ++i) {
        const DumpLine& line = run.lines[i];
        const int timer = num(line, "timer");
        SCOPED_TRACE("timer " + std::to_string(timer));
        ASSERT_EQ(timer, static_cast<int>(i - first) + 1);  // one call a frame, never held
        EXPECT_EQ(num(line, "bstate"), 1);
        EXPECT_EQ(num(line, "hp"), 80000);
        EXPECT_EQ(num(line, "shikigami"), 4);
        EXPECT_EQ(num(line, "lasers"), timer >= 121 && timer <= 360 ? 4 : 0);
        if (timer <= 300) {
            EXPECT_EQ(num(line, "bullets"), 0);
        } else {
            EXPECT_GT(num(line, "bullets"), 0);
            EXPECT_NEAR(real(line, "bossY"), 150, 0.01);
        }
        EXPECT_LT(num(line, "bullets"), 10000);
        peak = std::max(peak, num(line, "bullets"));
    }
    // Sixty seconds: 3599 calls, the last of which ends the card.
    ASSERT_LT(i, run.lines.size()) << "the card never ended";
    EXPECT_EQ(num(run.lines[i - 1], "timer"), 3598);
    EXPECT_EQ(num(run.lines[i - 1], "timeLeft"), 1);
    const DumpLine& after = run.lines[i];
    EXPECT_EQ(num(after, "phase"), 1);
    EXPECT_EQ(num(after, "timer"), -180);
    EXPECT_EQ(num(after, "bstate"), 0);
    EXPECT_EQ(num(after, "bullets"), 0);
    EXPECT_EQ(num(after, "lasers"), 0);
    EXPECT_EQ(num(after, "shikigami"), 0);
    // The boss stays, then goes back to the top by its movement mode.
    EXPECT_NEAR(real(after, "bossY"), 150, 0.01);
    RecordProperty("peakBullets", peak);
}

namespace {
std::string difficultyName(const testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Easy", "Normal", "Hard", "Lunatic"};
    return names[info.param];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Difficulties, Phase0Headless, testing::Values(0, 1, 2, 3), difficultyName);

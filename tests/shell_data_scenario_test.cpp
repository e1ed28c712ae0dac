// Whole runs on broken data: what is missing or absurd is named on stderr,
// one line each, and the game runs on exactly as it would with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "crafted_png.h"
#include "shell_scenario_support.h"

using shelltest::builtData;
using shelltest::GameRun;

namespace {

namespace fs = std::filesystem;

long maxState(const GameRun& run, const std::string& key) {
    long most = 0;
    for (const auto& [frame, values] : run.dump) {
        if (auto it = values.find(key); it != values.end()) most = std::max(most, std::stol(it->second));
    }
    return most;
}

// Phase 1 on Normal throws flowers of rain bullets from about frame 200,
// once left Ctrl has hurried the opening dialogue.
constexpr const char* kHurry = "1 LCONTROL\n";
constexpr const char* kRainBattle = "--frames 320 --battle 1:0:1 --invincible";
constexpr const char* kRainStrip = "./dat/img/bullet/15.rain.png";

TEST(ShellDataScenario, AMissingStripIsNamedAndTheFightRunsAsWithIt) {
    GameRun good(kHurry, kRainBattle, builtData);
    GameRun bad(kHurry, kRainBattle, [](const fs::path& root) {
        builtData(root);
        fs::remove(root / kRainStrip);
    });
    ASSERT_EQ(good.exitCode, 0) << good.output;
    ASSERT_EQ(bad.exitCode, 0) << bad.output;
    EXPECT_EQ(good.output, "") << "good data gives no word on stderr";
    EXPECT_EQ(bad.output, std::string("tolvi: cannot load ") + kRainStrip + ": No such file or directory\n");
    EXPECT_EQ(bad.handleOf(std::string("LoadImageTiles \"") + kRainStrip + "\"").rfind("-1 ", 0), 0u);
    EXPECT_GT(maxState(bad, "bullets"), 0) << "the strip's bullets were in play";
    EXPECT_EQ(bad.dumpText, good.dumpText);
}

TEST(ShellDataScenario, NoDataFolderIsOneLineAndTheGameRunsOn) {
    GameRun run("0\n3 Z\n4\n", "--frames 8", [](const fs::path&) {});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_EQ(run.output.rfind("tolvi: no dat/ folder in /", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("start it from the folder that holds dat/ (build/"), std::string::npos) << run.output;
    EXPECT_EQ(run.state(5, "scene"), "10") << "the menu shows as ever";
}

// The menu picture is loaded three times at start-up. A 73-byte file that
// claims 16384x16384 in its place once cost a gigabyte for each load; now
// the start-up takes no more memory than with the real picture.
TEST(ShellDataScenario, AnAbsurdPictureIsRefusedWithoutItsMemory) {
    constexpr const char* kMenuPicture = "./dat/img/back/menu/erogaki.png";
    GameRun normal("0\n", "--frames 3", builtData);
    GameRun absurd("0\n", "--frames 3", [&](const fs::path& root) {
        builtData(root);
        std::ofstream(root / kMenuPicture, std::ios::binary) << crafted::claimingPng(16384, 16384);
    });
    ASSERT_EQ(normal.exitCode, 0) << normal.output;
    ASSERT_EQ(absurd.exitCode, 0) << absurd.output;
    const std::string line =
        std::string("tolvi: cannot load ") + kMenuPicture + ": picture of 16384x16384 is larger than 4096x4096\n";
    EXPECT_EQ(absurd.output, line + line + line);
    ASSERT_GT(normal.peakKb, 0);
    EXPECT_LT(absurd.peakKb, normal.peakKb + 32 * 1024) << "peak memory in kB; a normal start-up: " << normal.peakKb;
}

}  // namespace

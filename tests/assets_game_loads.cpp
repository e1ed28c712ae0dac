// The game itself asks for the data: a two-frame headless run from the build
// directory traces every load at start-up, and each one must succeed (with
// nothing said on stderr) and ask for a strip in the shape the generator
// draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "assets/manifest.h"
#include "child_process.h"
#include "temp_folder.h"

namespace {

TEST(AssetsGameLoads, EveryLoadAtStartUpSucceeds) {
    // A folder of this run's own (several checkouts may run their tests at
    // once), removed also when an assertion below ends the test early.
    const testsupport::TempFolder folder("tolvi_assets_loads");
    ASSERT_TRUE(folder) << "cannot make a folder under " << std::filesystem::temp_directory_path();
    const std::filesystem::path trace = folder / "loads.trace";
    const testsupport::ChildRun run = testsupport::runChild({TOLVI_HEADLESS, "--frames", "2", "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.failure << run.err;
    EXPECT_EQ(run.err, "") << "every file loads, so nothing is reported";
    std::ifstream in(trace);
    ASSERT_TRUE(in) << trace;
    const std::regex load("^\\d+ (LoadImageFile|LoadSound|LoadImageTiles) \"([^\"]*)\"(.*) -> (-?\\d+)");
    const std::regex tiles("^ (\\d+) (\\d+) (\\d+) (\\d+) (\\d+)");
    int loads = 0, strips = 0;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, load)) continue;
        ++loads;
        const std::string what = m[1], path = m[2], rest = m[3];
        EXPECT_GE(std::stoi(m[4]), 0) << line;
        if (what != "LoadImageTiles") continue;
        ++strips;
        std::smatch t;
        ASSERT_TRUE(std::regex_search(rest, t, tiles)) << line;
        bool known = false;
        for (const auto& s : assets::kStrips) {
            if (s.path != path) continue;
            known = true;
            EXPECT_EQ(std::stoi(t[1]), s.tiles) << line;
            EXPECT_EQ(std::stoi(t[2]), s.tiles) << line;  // one row
            EXPECT_EQ(std::stoi(t[3]), 1) << line;
            EXPECT_EQ(std::stoi(t[4]), s.tileWidth) << line;
            EXPECT_EQ(std::stoi(t[5]), s.tileHeight) << line;
        }
        EXPECT_TRUE(known) << line;
    }
    EXPECT_GT(loads, 0) << "the game loaded nothing at start-up";
    EXPECT_EQ(strips, static_cast<int>(std::size(assets::kStrips)));
}

}  // namespace

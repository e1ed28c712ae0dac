// The game itself, started where it cannot show its window: it must end at
// once with exit code 1 and one line saying why, not play on unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// No run here should take more than a moment; the bound only keeps a game
// that plays on from hanging the suite.
constexpr int kGiveUpAfterSeconds = 60;

// The game started without a shell from the build folder (it has dat/), in
// this process's environment without anything that picks a display, and with
// a runtime folder of the test's own (the lock lives there, so a game running
// elsewhere is never taken for ours).
class GameStart : public ::testing::Test {
protected:
    testsupport::ChildRun start(const std::map<std::string, std::string>& env) const {
        testsupport::ChildOptions options;
        options.workingDir = TOLVI_BUILD_DIR;
        options.giveUpAfterSeconds = kGiveUpAfterSeconds;
        options.extraEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                            "XDG_RUNTIME_DIR=" + runtime_.path().string(), "SDL_AUDIODRIVER=dummy"};
        for (const auto& [key, value] : env) options.extraEnv.push_back(key + "=" + value);
        return testsupport::runChild({TOLVI_GAME}, options);
    }

    // An X display number nobody serves here.
    static std::string absentXDisplay() {
        for (int n = 77; n < 200; ++n) {
            const std::string number = std::to_string(n);
            if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
                return ":" + number;
        }
        return ":77";
    }

    testsupport::TempFolder runtime_{"GameStart"};
};

TEST_F(GameStart, WithoutAUsableDisplayTheGameEndsWithOneLineAndExitCodeOne) {
    const std::string display = absentXDisplay();
    const std::string noDisplay = "tolvi: no display to open the window on (";
    const std::string advice = "); start the game from a desktop session\n";
    struct Case {
        std::map<std::string, std::string> env;
        std::string line;
    };
    const Case cases[] = {
        {{{"DISPLAY", display}}, noDisplay + "DISPLAY=" + display + " cannot be opened, WAYLAND_DISPLAY is not set" + advice},
        {{{"WAYLAND_DISPLAY", "tolvi-no-such-socket"}},
         noDisplay + "DISPLAY is not set, WAYLAND_DISPLAY=tolvi-no-such-socket cannot be opened" + advice},
        {{}, noDisplay + "neither DISPLAY nor WAYLAND_DISPLAY is set" + advice},
        {{{"DISPLAY", display}, {"SDL_VIDEODRIVER", "bogus"}},
         "tolvi: cannot start video with SDL_VIDEODRIVER=bogus: bogus not available\n"},
    };
    ASSERT_TRUE(runtime_);
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [key, value] : c.env) shown += key + "=" + value + " ";
        SCOPED_TRACE(shown.empty() ? "no display variables" : shown);
        const testsupport::ChildRun out = start(c.env);
        ASSERT_EQ(out.failure, "") << "it said: " << out.err;
        EXPECT_EQ(out.exitCode, 1);
        EXPECT_EQ(out.err, c.line);
    }
}

}  // namespace

// A second running copy of the game is refused: its window does not open.
// And a closed window is reported.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/InstanceLock.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"

namespace {

namespace fs = std::filesystem;

// Points XDG_RUNTIME_DIR at a fresh directory for the test's lifetime.
class SdlLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tolvi_lock_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_)
            setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(SdlLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    EXPECT_EQ(platform::InstanceLock::pathFor("tolvi"), (dir_ / "tolvi.lock").string());
    platform::InstanceLock first, second;
    EXPECT_TRUE(first.acquire("tolvi"));
    EXPECT_TRUE(first.acquire("tolvi"));  // holding it already
    EXPECT_FALSE(second.acquire("tolvi"));
    first.release();
    EXPECT_TRUE(second.acquire("tolvi"));
}

TEST_F(SdlLockTest, SecondWindowOfTheGameDoesNotOpenAndClosingIsReported) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::SdlText text;
    platform::SdlVideo first(text), second(text), tool(text);
    first.setSingleInstance(true);
    second.setSingleInstance(true);
    platform::WindowSpec shape;
    shape.offscreen = true;
    if (!first.open(shape)) GTEST_SKIP() << "the offscreen video driver cannot start here";
    EXPECT_FALSE(second.open(shape));
    EXPECT_TRUE(tool.open(shape));  // devices without the rule are not held back
    first.close();
    EXPECT_TRUE(second.open(shape));

    // Closing the window is reported by the event pump from then on.
    EXPECT_TRUE(second.pumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(second.pumpEvents());
    EXPECT_FALSE(second.pumpEvents());
}

}  // namespace

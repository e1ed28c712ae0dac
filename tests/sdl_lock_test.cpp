// A second running copy of the game is refused: its window does not open.
// And a closed window is reported.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// A lock name of this test's own, so that the fallback in the shared
// temporary folder never meets a game that runs or another test; whatever a
// test leaves there is removed, also when it fails.
class ScratchLockName {
public:
    ScratchLockName() : name_("tolvi-lock-test-" + std::to_string(getpid())) { clean(); }
    ~ScratchLockName() { clean(); }
    ScratchLockName(const ScratchLockName&) = delete;
    ScratchLockName& operator=(const ScratchLockName&) = delete;
    const std::string& name() const { return name_; }
    fs::path fallback() const { return platform::InstanceLock::fallbackPathFor(name_); }

private:
    void clean() {
        std::error_code ec;
        fs::remove(fallback(), ec);
    }
    std::string name_;
};

TEST_F(SdlLockTest, AMissingRuntimeFolderFallsBackToTheTemporaryFolderAndStillRefusesASecondCopy) {
    ScratchLockName lock;
    const fs::path missing = dir_ / "no-such-folder";
    setenv("XDG_RUNTIME_DIR", missing.c_str(), 1);
    platform::InstanceLock first, second;
    ASSERT_TRUE(first.acquire(lock.name()));
    EXPECT_TRUE(first.held());
    EXPECT_EQ(first.heldPath(), lock.fallback().string());
    EXPECT_EQ(lock.fallback().parent_path(), fs::path("/tmp"));
    EXPECT_FALSE(second.acquire(lock.name()));
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(fs::exists(missing));
    first.release();
    EXPECT_TRUE(second.acquire(lock.name()));
}

// A symbolic link at the lock's place is never followed: the file it points
// at is not created. The lock moves on to the next place, and with links at
// every place the game runs without one.
TEST_F(SdlLockTest, ALinkAtTheLocksPlaceIsNotFollowed) {
    struct Case {
        const char* what;
        bool linkInTemporaryFolder;
        bool held;
    };
    const Case cases[] = {
        {"link in the runtime folder", false, true},
        {"links in both places", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchLockName lock;
        const fs::path runtimeLink = dir_ / (lock.name() + ".lock");
        const fs::path target = dir_ / "planted-target";
        const fs::path otherTarget = dir_ / "other-planted-target";
        fs::remove(runtimeLink);
        fs::create_symlink(target, runtimeLink);
        if (c.linkInTemporaryFolder) fs::create_symlink(otherTarget, lock.fallback());

        platform::InstanceLock first, second;
        EXPECT_TRUE(first.acquire(lock.name()));
        EXPECT_EQ(first.held(), c.held);
        EXPECT_EQ(first.heldPath(), c.held ? lock.fallback().string() : std::string());
        // Held: a second copy is refused as usual. Not held: nothing to refuse with.
        EXPECT_EQ(second.acquire(lock.name()), !c.held);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(otherTarget));
        EXPECT_TRUE(fs::is_symlink(runtimeLink));
        EXPECT_EQ(fs::is_symlink(lock.fallback()), c.linkInTemporaryFolder);
    }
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

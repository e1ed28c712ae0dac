// The Game built in-process on the fake devices: what a frame does with scene
// and cursor values outside their range, and the title record's lifetime.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "shell/Game.h"
#include "shell/gameMain.h"
#include "shell_test_support.h"

using namespace shelltest;

namespace {

// The Game is built with placement new in storage zeroed first, so any field its constructor
// leaves unset reads zero, and its life is ended by hand in TearDown rather than by a member
// destructor.
class ShellGame : public ::testing::Test {
protected:
    // Declared before the storage, so the fake devices are already installed when SetUp constructs
    // the Game on them.
    InstalledFakes fakes;
    alignas(Game) unsigned char storage[sizeof(Game)];
    Game* game = nullptr;

    // The order matters: zero the bytes, construct, start the trace, then run one empty step, the
    // boot frame, so each test begins on the title screen.
    void SetUp() override {
        std::memset(storage, 0, sizeof storage);
        game = new (storage) Game;
        fakes.startTrace();
        stepWith({});
    }
    // Only the destructor is called; the raw storage is part of the fixture and needs no freeing.
    void TearDown() override { game->~Game(); }

    // Sets the keys held for one frame, runs one step and returns that frame's trace lines; the
    // step's answer, true while the game goes on, is written only when a pointer is given.
    std::vector<std::string> stepWith(const std::vector<int>& keys, bool* result = nullptr) {
        fakes.input.keysDown = keys;
        // Drains anything traced before, so the lines returned below are those of this step alone.
        fakes.newTraceLines();
        const bool goOn = game->step();
        if (result) *result = goOn;
        return fakes.newTraceLines();
    }
    // A line shorter than the prefix compares unequal, so it is never counted.
    static int countOf(const std::vector<std::string>& lines, const std::string& prefix) {
        int n = 0;
        for (const std::string& line : lines) n += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(ShellGame, StartsAsTheFieldsSay) {
    EXPECT_EQ(game->quitCountdown, -1);
    EXPECT_EQ(game->screen, static_cast<int>(Scene::Title)) << "after the boot frame";
    EXPECT_STREQ(game->difficultyCaption[2], "\x91\x44\x92\xb7\x8c\xfc\x82\xaf");  // 船長向け
    EXPECT_EQ(game->difficultyCaption[2][99], 0);
    EXPECT_NE(game->titleScreen, nullptr);
}

TEST_F(ShellGame, UnknownSceneIsReportedEveryFrameAndTheFrameGoesOn) {
    struct Case {
        int screen;
        int menuSounds;
    };
    // Scene 42 is below 100 and still plays a menu sound on Z; 142 plays none. In both cases the
    // value is logged once, the step returns true, pacing sleeps once and the scene value is left
    // as it was.
    for (const Case c : {Case{42, 1}, Case{142, 0}}) {
        game->screen = c.screen;
        // An empty step first, so the Z on the next step is a new press even after the previous
        // case held Z.
        stepWith({});
        bool goOn = false;
        const std::vector<std::string> lines = stepWith({KeyZ}, &goOn);
        EXPECT_TRUE(goOn);
        EXPECT_EQ(countOf(lines, "PrintToScreenLog \"screenの値" + std::to_string(c.screen) + "が異常です。\""), 1);
        EXPECT_EQ(countOf(lines, "StartSound"), c.menuSounds) << "menu sounds only below 100";
        EXPECT_EQ(countOf(lines, "Sleep"), 1) << "pacing goes on";
        EXPECT_EQ(game->screen, c.screen);
    }
}

// Cursor 7 has no menu item: Decide logs it, the scene stays on the menu and no quit countdown
// starts.
TEST_F(ShellGame, MenuCursorOutOfRangeIsReportedOnDecide) {
    game->screen = static_cast<int>(Scene::Menu);
    game->menu = 7;
    const std::vector<std::string> lines = stepWith({KeyZ});
    EXPECT_EQ(countOf(lines, "PrintToScreenLog \"menuの値7が異常です。\""), 1);
    EXPECT_EQ(game->screen, static_cast<int>(Scene::Menu));
    EXPECT_EQ(game->quitCountdown, -1);
}

TEST_F(ShellGame, TitleRecordIsFreedWhenTheTitleIsLeft) {
    stepWith({KeyZ});
    EXPECT_EQ(game->screen, static_cast<int>(Scene::Menu));
    EXPECT_EQ(game->titleScreen, nullptr);
}

// A window that cannot be opened, or one that is closed as soon as it opens.
class OneShotWindow : public platform::VideoDevice {
public:
    // `opens` decides every answer: open, clear, present and texture creation succeed only when it
    // is true, while pumpEvents always returns false, which the run traces as "PumpMessages -> -1"
    // and ends on.
    explicit OneShotWindow(bool opens) : opens_(opens) {}
    bool open(const platform::WindowSpec&) override { return opens_; }
    void close() override {}
    bool pumpEvents() override { return false; }
    bool clear() override { return opens_; }
    bool present(const std::vector<std::string>&) override { return opens_; }
    // Texture handles count up from 0 while the window opens; otherwise each request gets -1.
    int createTexture(const platform::Pixels&) override { return opens_ ? textures_++ : -1; }
    void drawQuad(int, const platform::SrcRect&, const float*, bool, bool) override {}
    void drawLine(int, int, int, int, std::uint32_t, int) override {}
    void drawRectangle(int, int, int, int, std::uint32_t, bool) override {}
    void drawText(int, int, int, const std::string&, std::uint32_t, std::uint32_t) override {}
    void setClip(int, int, int, int) override {}
    void setBlend(BlendKind, int) override {}
    void setFilter(FilterMode) override {}
    bool readBackBuffer(platform::Pixels&) override { return false; }

private:
    bool opens_;
    int textures_ = 0;
};

// A failed start must not pass for a normal quit: a launcher or a script
// only sees the exit code.
TEST(ShellGameMain, FailedStartEndsWithExitCodeOneAndNoGameANormalQuitWithZero) {
    // `initialized` is the ninth trace line, and `beforeShutdown` is the line just before the
    // closing ShutdownLibrary: a window that cannot open stops right after library start-up, an
    // opened one stops at its first event pump.
    struct Case {
        bool windowOpens;
        int exitCode;
        const char* initialized;
        const char* beforeShutdown;
    };
    const Case cases[] = {
        {false, 1, "InitializeLibrary -> -1", "InitializeLibrary -> -1"},
        {true, 0, "InitializeLibrary -> 0", "PumpMessages -> -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowOpens ? "window opens" : "no window");
        InstalledFakes fakes;
        OneShotWindow video(c.windowOpens);
        platform::Backend backend;
        backend.video = &video;
        backend.clock = &fakes.clock;
        backend.input = &fakes.input;
        backend.seedFromClock = false;
        backend.singleInstance = false;
        platform::installBackend(backend);
        fakes.startTrace();
        // 1 for the failed start, 0 for the run that started and then saw its window closed.
        EXPECT_EQ(gameMain(), c.exitCode);
        const std::vector<std::string> lines = fakes.newTraceLines();
        // At least nine lines, so that indexes 0, 5 and 8 exist.
        ASSERT_GE(lines.size(), 9u);
        EXPECT_EQ(lines[0], "SetRunWhileInactive 1");
        EXPECT_EQ(lines[5].rfind("SetWindowCaption", 0), 0u);
        EXPECT_EQ(lines[8], c.initialized);
        EXPECT_EQ(lines[lines.size() - 2], c.beforeShutdown);
        EXPECT_EQ(lines.back(), "ShutdownLibrary");
    }
}

}  // namespace

// Whole runs of the game on the headless runner: the title, the menus, the
// quit, closing the window and the frame pacing, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "shell_scenario_support.h"

using shelltest::GameRun;

namespace {

// Builds the trace line a sound start must match: the handle this run's start-up trace shows for
// that file, then the mode, where effects use 1 and the title music 3, and a closing 1.
std::string startSound(const GameRun& run, const char* path, int mode) {
    return "StartSound " + run.handleOf(std::string("LoadSound \"") + path + "\"") + " " + std::to_string(mode) + " 1";
}
std::string decideSound(const GameRun& run) { return startSound(run, "./dat/se/decition.wav", 1); }
std::string cancelSound(const GameRun& run) { return startSound(run, "./dat/se/cancel.wav", 1); }
std::string titleMusic(const GameRun& run) { return startSound(run, "./dat/music/0_0.mp3", 3); }

// Frame 1 boots, frame 2 is the first title frame; Z on frame 3 shows the
// menu from frame 4.
const char* const intoMenu = "0\n3 Z\n4\n";

// Each WAV file is its own load, so decide and cancel get different handles, and the decide load
// did not fail with -1.
TEST(ShellScenario, SoundsAreToldApart) {
    GameRun run("0\n", "--frames 3");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(decideSound(run), cancelSound(run));
    EXPECT_EQ(run.handleOf("LoadSound \"./dat/se/decition.wav\"").rfind("-1", 0), std::string::npos);
}

// Frame 0 is start-up: it ends with a present and reads no keyboard. The first step, on frame 1,
// already moves the scene to 1, the title.
TEST(ShellScenario, StartUpShowsAnUntouchedFrameFirst) {
    GameRun run("0\n", "--frames 3");
    ASSERT_FALSE(run.frame(0).empty());
    EXPECT_EQ(run.frame(0).back(), "PresentFrame -> 0");
    EXPECT_FALSE(run.has(0, "ReadKeyboardState")) << "no step before the first present";
    EXPECT_TRUE(run.has(1, "ReadKeyboardState"));
    EXPECT_EQ(run.state(1, "scene"), "1") << "boot leads to the title";
}

// Decide on frame 2, the first title frame, in each of its three forms: that frame still starts
// the music, draws "Press Z" and then plays decide, and its dump already reads scene 10. The menu
// is drawn from frame 3.
TEST(ShellScenario, DecideOnTheTitleInEveryForm) {
    for (const char* input : {"Z", "RETURN", "PAD5"}) {
        GameRun run(std::string("0\n2 ") + input + "\n3\n", "--frames 6");
        ASSERT_EQ(run.exitCode, 0);
        // Pressed on the first title frame: the title music still starts
        // there, then the decide sound.
        const std::vector<std::string> sounds = run.lines(2, "StartSound");
        ASSERT_EQ(sounds.size(), 2u) << input;
        EXPECT_EQ(sounds[0], titleMusic(run)) << input;
        EXPECT_EQ(sounds[1], decideSound(run)) << input;
        EXPECT_EQ(run.state(2, "scene"), "10") << input;
        EXPECT_TRUE(run.has(2, "DrawTextWithFont 300 400 \"Press Z\"")) << input;
        EXPECT_TRUE(run.has(3, "DrawTextWithFont 100 100 \"Play\" #ffffff")) << input;
        EXPECT_FALSE(run.has(3, "StartSound")) << "the music plays on";
    }
}

// X and Z together: X jumps the cursor to 3, Quit, and Decide both chooses it and plays the only
// sound. The countdown reads 29 on frame 6 and loses one a frame, so it reaches 0 on frame 35 (6 +
// 29), which is traced but never presented. Input on frame 10 changes nothing.
TEST(ShellScenario, XAndZTogetherChooseQuitAndTheRunEndsTwentyNineFramesLater) {
    GameRun run(std::string(intoMenu) + "6 X Z\n7\n10 Z X DOWN\n11\n", "--frames 100");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.state(6, "menu"), "3");
    EXPECT_EQ(run.state(6, "quit"), "29");
    EXPECT_EQ(run.lines(6, "StartSound"), std::vector<std::string>{decideSound(run)}) << "decide wins";
    EXPECT_TRUE(run.has(6, "DrawTextWithFont 175 400 \"Quit\" #ffffff")) << "the choice frame is drawn";
    for (long n = 7; n <= 35; ++n) {
        EXPECT_FALSE(run.has(n, "DrawTextWithFont")) << "frame " << n << " runs no scene";
        EXPECT_FALSE(run.has(n, "StartSound")) << "frame " << n << " plays no menu sound";
        EXPECT_TRUE(run.has(n, "ReadKeyboardState")) << "frame " << n << " still reads input";
    }
    EXPECT_EQ(run.state(35, "quit"), "0");
    EXPECT_TRUE(run.has(34, "PresentFrame"));
    EXPECT_FALSE(run.has(35, "PresentFrame")) << "the last step is not presented";
    EXPECT_EQ(run.frame(35).back(), "ShutdownLibrary");
    EXPECT_EQ(run.trace.rbegin()->first, 35);
}

// Down moves to 1 and Escape jumps to 3, both silent; Up goes back to 2; X jumps to 3 again but
// with the cancel sound, and only Decide would start the quit.
TEST(ShellScenario, EscapeJumpsToQuitSilentlyAndXWithTheCancelSound) {
    GameRun run(std::string(intoMenu) + "5 DOWN\n6\n7 ESCAPE\n8\n9 UP\n10\n11 X\n12\n", "--frames 14");
    EXPECT_EQ(run.state(5, "menu"), "1");
    EXPECT_FALSE(run.has(5, "StartSound")) << "moving the cursor is silent";
    EXPECT_EQ(run.state(7, "menu"), "3");
    EXPECT_FALSE(run.has(7, "StartSound"));
    EXPECT_EQ(run.state(9, "menu"), "2");
    EXPECT_EQ(run.state(11, "menu"), "3");
    EXPECT_EQ(run.lines(11, "StartSound"), std::vector<std::string>{cancelSound(run)});
    EXPECT_EQ(run.state(11, "quit"), "-1") << "only Decide quits";
}

// On the top item Up does nothing, so Up with Down moves down to 1; from 1 Up wins and the cursor
// goes back to 0. Three Downs reach 3 and a fourth is ignored. At the end Quit is white and Play
// grey.
TEST(ShellScenario, CursorsStopAtTheEndsAndUpWinsOverDown) {
    GameRun run(std::string(intoMenu) + "5 UP\n6\n7 UP DOWN\n8\n9 UP DOWN\n10\n11 DOWN\n12\n13 DOWN\n14\n15 DOWN\n16\n17 DOWN\n18\n",
                "--frames 20");
    EXPECT_EQ(run.state(5, "menu"), "0") << "Up on the top item does nothing";
    EXPECT_EQ(run.state(7, "menu"), "1") << "on the top item Up and Down move down";
    EXPECT_EQ(run.state(9, "menu"), "0") << "elsewhere they move up";
    EXPECT_EQ(run.state(15, "menu"), "3");
    EXPECT_EQ(run.state(17, "menu"), "3") << "Down on the bottom item does nothing";
    EXPECT_TRUE(run.has(18, "DrawTextWithFont 175 400 \"Quit\" #ffffff"));
    EXPECT_TRUE(run.has(18, "DrawTextWithFont 100 100 \"Play\" #969696"));
}

// Z on Dice, item 1, asks RandomUpTo 5999 and the dump shows a figure from 1 to 6. That figure is
// drawn from frame 8, not on the throw frame itself. Going back to Play and choosing it moves to
// scene 20 and clears the figure to 0.
TEST(ShellScenario, DiceShowsFromTheNextFrameAndPlayClearsIt) {
    GameRun run(std::string(intoMenu) + "5 DOWN\n6\n7 Z\n8\n9 Z\n10\n11 UP\n12\n13 Z\n14\n", "--frames 16");
    EXPECT_TRUE(run.has(7, "RandomUpTo 5999"));
    const std::string first = run.state(7, "dice");
    ASSERT_GE(std::stoi(first), 1);
    ASSERT_LE(std::stoi(first), 6);
    EXPECT_FALSE(run.has(7, "DrawFormattedWithFont 300 200")) << "not on the throw frame";
    const std::vector<std::string> shown = run.lines(8, "DrawFormattedWithFont 300 200 #ffffff ");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("\"" + first + "\""), std::string::npos) << shown[0];
    EXPECT_TRUE(run.has(9, "RandomUpTo 5999")) << "a second throw replaces the figure";
    EXPECT_EQ(run.state(13, "dice"), "0");
    EXPECT_EQ(run.state(13, "scene"), "20");
    EXPECT_FALSE(run.has(14, "DrawFormattedWithFont 300 200"));
}

// Help is item 2, scene 50. Z there only plays the decide sound; X with Z also plays only decide
// and stays, and X alone plays cancel and returns to the menu, scene 10.
TEST(ShellScenario, HelpKeepsItsScreenWhenDecideComesWithCancel) {
    GameRun run(std::string(intoMenu) + "5 DOWN\n6\n7 DOWN\n8\n9 Z\n10\n11 Z\n12\n13 X Z\n14\n15 X\n16\n", "--frames 18");
    EXPECT_EQ(run.state(9, "scene"), "50");
    EXPECT_TRUE(run.has(10, "DrawTextWithFont 100 400 \""));
    EXPECT_EQ(run.lines(11, "StartSound"), std::vector<std::string>{decideSound(run)});
    EXPECT_EQ(run.state(11, "scene"), "50");
    EXPECT_EQ(run.lines(13, "StartSound"), std::vector<std::string>{decideSound(run)});
    EXPECT_EQ(run.state(13, "scene"), "50");
    EXPECT_EQ(run.lines(15, "StartSound"), std::vector<std::string>{cancelSound(run)});
    EXPECT_EQ(run.state(15, "scene"), "10");
}

// Play leads to scene 20; three Downs stop the shot cursor at 2 without wrapping. Z leads to
// difficulty, scene 30, where Right and Down each raise the level by one. Two Xs go back to 20 and
// then 10, and choosing again finds both cursors where they were left.
TEST(ShellScenario, ShotAndDifficultyChoicesKeepTheirCursors) {
    GameRun run(std::string(intoMenu) +
                    "5 Z\n6\n7 DOWN\n8\n9 DOWN\n10\n11 DOWN\n12\n13 Z\n14\n15 RIGHT\n16\n17 DOWN\n18\n19 X\n20\n21 X\n22\n"
                    "23 Z\n24\n25 Z\n26\n",
                "--frames 28");
    EXPECT_EQ(run.state(5, "scene"), "20");
    EXPECT_EQ(run.state(11, "shot"), "2") << "no wrap";
    EXPECT_TRUE(run.has(12, "DrawTextWithFont 300 400 \"ワイドショット\" #ffffff"));
    EXPECT_TRUE(run.has(12, "DrawTextWithFont 200 200 \"ホーミングショット\" #646464"));
    EXPECT_EQ(run.state(13, "scene"), "30");
    EXPECT_EQ(run.state(15, "diff"), "1");
    EXPECT_EQ(run.state(17, "diff"), "2");
    EXPECT_TRUE(run.has(18, "DrawTextWithFont 500 150 \" Hard\" #ffffff"));
    EXPECT_TRUE(run.has(18, "DrawTextWithFont 100 400 \"船長向け\" #ffffff"));
    EXPECT_EQ(run.state(19, "scene"), "20");
    EXPECT_EQ(run.state(21, "scene"), "10");
    EXPECT_EQ(run.lines(21, "StartSound"), std::vector<std::string>{cancelSound(run)});
    EXPECT_EQ(run.state(23, "shot"), "2") << "the cursors stay between scenes";
    EXPECT_EQ(run.state(25, "diff"), "2");
}

// In each scene a close ends the run on that same frame: it opens with the failed pump, reads no
// keyboard and ends with ShutdownLibrary. In the countdown case the close on frame 10 comes long
// before the countdown would end on frame 35.
TEST(ShellScenario, ClosingTheWindowEndsTheRunInAnyScene) {
    struct Case {
        const char* where;
        const char* script;
        long closeFrame;
    };
    const Case cases[] = {
        {"title", "0\n2 CLOSE\n", 2},
        {"menu", "0\n3 Z\n4\n6 UP\n8 Z\n9\n12 CLOSE\n", 12},
        {"quit countdown", "0\n3 Z\n4\n6 X Z\n7\n10 CLOSE\n", 10},
    };
    for (const Case& c : cases) {
        GameRun run(c.script, "--frames 100");
        EXPECT_EQ(run.exitCode, 0) << c.where;
        ASSERT_FALSE(run.trace.empty()) << c.where;
        const long last = run.trace.rbegin()->first;
        EXPECT_EQ(last, c.closeFrame) << c.where;
        EXPECT_EQ(run.frame(last).front(), "PumpMessages -> -1") << c.where;
        EXPECT_EQ(run.frame(last).back(), "ShutdownLibrary") << c.where;
        EXPECT_FALSE(run.has(last, "ReadKeyboardState")) << c.where;
    }
}

// Z is pressed on frame 3 and held to the end: it moves the scene once to 10, and the held key
// does nothing in the menu on frames 4 to 7.
TEST(ShellScenario, DecideHeldActsInOneSceneOnly) {
    GameRun run("0\n3 Z\n", "--frames 8");
    EXPECT_EQ(run.state(3, "scene"), "10");
    for (long n = 4; n <= 7; ++n) {
        EXPECT_EQ(run.state(n, "scene"), "10") << "frame " << n;
        EXPECT_FALSE(run.has(n, "StartSound")) << "frame " << n;
    }
}

// Play, shot and difficulty each take a Z; the third moves to scene 99 with the decide sound.
// Frame 10 sets up scene 100, draws nothing and lets the Enter pressed on it play no sound.
TEST(ShellScenario, ChoosingADifficultySoundsButTheSetUpFrameDoesNot) {
    GameRun run(std::string(intoMenu) + "5 Z\n6\n7 Z\n8\n9 Z\n10 RETURN\n11\n", "--frames 13");
    EXPECT_EQ(run.state(9, "scene"), "99");
    EXPECT_EQ(run.lines(9, "StartSound"), std::vector<std::string>{decideSound(run)});
    EXPECT_EQ(run.state(10, "scene"), "100");
    EXPECT_FALSE(run.has(10, "StartSound")) << "Enter pressed on the set-up frame";
    EXPECT_FALSE(run.has(10, "DrawTextWithFont")) << "the set-up frame draws nothing";
}

// --battle 2:1 puts difficulty 2 and shot 1 into the first step, moves straight to scene 99, still
// starts the title music and draws no text.
TEST(ShellScenario, BattleOptionSkipsTheTitle) {
    GameRun run("0\n", "--frames 3 --battle 2:1");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.state(1, "scene"), "99");
    EXPECT_EQ(run.state(1, "diff"), "2");
    EXPECT_EQ(run.state(1, "shot"), "1");
    EXPECT_EQ(run.lines(1, "StartSound"), std::vector<std::string>{titleMusic(run)});
    EXPECT_FALSE(run.has(1, "DrawTextWithFont"));
}

TEST(ShellScenario, PacingKeepsTheGridAndShowsTheFirstFigureOnFrame121) {
    GameRun run("0\n", "--frames 124");
    ASSERT_EQ(run.exitCode, 0);
    // With steps that cost nothing each frame waits up to its place on the
    // 16.666666 ms grid of the oldest stamp, the first one not at all.
    auto grid = [](long stamps) { return static_cast<int>(static_cast<float>(stamps) * 16.666666f); };
    for (long n = 1; n <= 121; ++n) {
        const int expected = n == 1 ? 0 : grid(n - 1) - grid(n - 2);
        EXPECT_EQ(run.lines(n, "Sleep "), std::vector<std::string>{"Sleep " + std::to_string(expected)}) << "frame " << n;
    }
    EXPECT_EQ(run.firstFrameWith("DrawFormattedDefault"), 121);
    EXPECT_TRUE(run.has(121, "DrawFormattedDefault 0 0 #ffffff \"60.0fps\""));
}

// Frames costing 17 ms overrun the 16.67 ms slot, so from frame 2 every wait is 0, and 1000 / 17
// gives the 58.8 shown.
TEST(ShellScenario, SlowFramesShowTheirRate) {
    GameRun run("0\n", "--frames 124 --frame-ms 17");
    EXPECT_TRUE(run.has(121, "DrawFormattedDefault 0 0 #ffffff \"58.8fps\""));
    for (long n = 2; n <= 121; ++n) EXPECT_EQ(run.lines(n, "Sleep ")[0], "Sleep 0") << "frame " << n;
}


// The brightest channel value inside a rectangle of a screenshot.
int brightest(const platform::Pixels& shot, int x1, int y1, int x2, int y2) {
    // Looks at the half-open rectangle [x1, x2) x [y1, y2) and keeps the largest red, green or
    // blue value; the top byte is never compared. The callers keep the rectangle inside the shot.
    int best = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
            // Pixels are stored row by row, so (x, y) sits at index y * width + x.
            const std::uint32_t p = shot.argb[static_cast<std::size_t>(y * shot.width + x)];
            best = std::max({best, static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                             static_cast<int>(p & 255)});
        }
    }
    return best;
}

// Smoke test of what a player sees: the title's words, then the menu with the
// item under the cursor bright and the others grey.
TEST(ShellScenario, TitleAndMenuAsAPlayerSeesThem) {
    // Z on frame 4 this time; with --render the run draws real pixels and saves the title on frame
    // 3 and the menu on frame 6.
    GameRun run("0\n4 Z\n5\n", "--frames 8 --render --shot 3:title.png --shot 6:menu.png");
    ASSERT_EQ(run.exitCode, 0);
    platform::Pixels title, menu;
    ASSERT_TRUE(run.loadShot("title.png", title));
    ASSERT_TRUE(run.loadShot("menu.png", menu));
    // The shot is 960x720, which holds every rectangle measured below.
    ASSERT_EQ(title.width, 960);
    ASSERT_EQ(title.height, 720);
    EXPECT_GE(brightest(title, 300, 400, 600, 490), 240) << "\"Press Z\"";
    EXPECT_GE(brightest(title, 300, 200, 700, 290), 240) << "the title";
    EXPECT_LE(brightest(title, 0, 600, 960, 720), 10) << "nothing drawn below";

    EXPECT_LE(brightest(menu, 300, 400, 600, 490), 10) << "the title is gone";
    EXPECT_GE(brightest(menu, 100, 100, 250, 170), 240) << "\"Play\" under the cursor";
    // The grey of an item off the cursor must lie between 120 and 160: neither dark like the
    // background nor white like the chosen item.
    const int dice = brightest(menu, 125, 200, 300, 270);
    EXPECT_GE(dice, 120) << "\"Dice\" in grey";
    EXPECT_LE(dice, 160) << "\"Dice\" in grey";
}

}  // namespace

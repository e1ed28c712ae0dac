// The dialogue over small fixture files, driven frame by frame with Decide
// and left Ctrl: what is drawn, which line is shown, when the state changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/Talk.h"
#include "shell_test_support.h"
#include "temp_folder.h"

using namespace shelltest;

namespace {

constexpr int Opening = static_cast<int>(TalkState::Opening);
constexpr int OpeningOver = static_cast<int>(TalkState::OpeningOver);
constexpr int Finished = static_cast<int>(TalkState::Finished);

bool startsWith(const std::string& line, const std::string& prefix) { return line.compare(0, prefix.size(), prefix) == 0; }

// The drawing calls of one frame's trace.
std::vector<std::string> drawingOnly(const std::vector<std::string>& lines) {
    std::vector<std::string> drawn;
    for (const std::string& line : lines) {
        if (startsWith(line, "DrawImage ") || startsWith(line, "DrawTextWithFont ") ||
            startsWith(line, "SetBlendMode ")) {
            drawn.push_back(line);
        }
    }
    return drawn;
}

// The quoted text of the frame's dialogue line, or "-" when none was drawn.
std::string shownText(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!startsWith(line, "DrawTextWithFont 50 600 \"")) continue;
        const std::size_t open = line.find('"');
        std::size_t close = open + 1;
        while (close < line.size() && line[close] != '"') close += line[close] == '\\' ? 2 : 1;
        return line.substr(open + 1, close - open - 1);
    }
    return drawingOnly(lines).empty() ? "-" : "(portraits without text)";
}

class ShellTalk : public ::testing::Test {
protected:
    InstalledFakes fakes;
    Talk talk{};

    void SetUp() override {
        fakes.startTrace();
        talk.init();
        fakes.releaseAll();
    }
    void TearDown() override { talk.closeFiles(); }

    // Opens a dialogue fixture as the game opens its files: by a path
    // relative to the working folder, in code page 932. The fixtures are
    // copied beside the working folder first, so the checkout's own path
    // (which may hold any characters) never reaches the file operations.
    int openFixture(const char* name) {
        if (!fixtures_) {
            fixtures_ = std::make_unique<testsupport::TempFolder>("ShellTalk", "test-scratch");
            std::error_code ec;
            if (*fixtures_) {
                std::filesystem::copy(std::filesystem::path(TOLVI_SOURCE_DIR) / "tests" / "fixtures" / "talk",
                                      fixtures_->path(), ec);
            }
            EXPECT_FALSE(ec) << "cannot copy the dialogue fixtures: " << ec.message();
        }
        const std::string path = (*fixtures_ / name).string();
        const int file = OpenReadFile(path.c_str());
        EXPECT_NE(file, 0) << path;
        return file;
    }
    // The state Talk::begin leaves when every file opened.
    void armOpening(const char* intro, const char* closingFile = "closing.txt") {
        talk.state = Opening;
        talk.mode = 10;
        talk.introFile = openFixture(intro);
        talk.winFile = openFixture(closingFile);
        talk.loseFile = openFixture(closingFile);
    }
    // One frame of the opening or closing dialogue under the given keys -> what it drew.
    std::string opening(const std::vector<int>& keys) {
        fakes.inputStep(keys);
        fakes.newTraceLines();
        talk.updateOpening();
        return shownText(fakes.newTraceLines());
    }
    std::string closing(const std::vector<int>& keys) {
        fakes.inputStep(keys);
        fakes.newTraceLines();
        talk.updateClosing(talk.winFile);
        return shownText(fakes.newTraceLines());
    }
    // Presses Z, a frame apart, until the opening ends -> the texts shown on
    // the pressed frames.
    std::vector<std::string> readWholeOpening(int limit = 100) {
        std::vector<std::string> shown;
        for (int i = 0; i < limit && talk.state == Opening; ++i) {
            opening({});
            shown.push_back(opening({KeyZ}));
        }
        return shown;
    }

private:
    std::unique_ptr<testsupport::TempFolder> fixtures_;
};

struct Step {
    std::vector<int> keys;
    const char* shown;  // "-": nothing drawn
    int state;
};

TEST_F(ShellTalk, AdvancesOnePressOneLine) {
    armOpening("well_formed.txt");
    const Step steps[] = {
        {{}, "-", Opening},  // the first line waits for the first advance
        {{KeyZ}, "red on the right", Opening},
        {{KeyZ}, "red on the right", Opening},  // held: no new line
        {{}, "red on the right", Opening},
        {{KeyEnter}, "blue on the left", Opening},
        {{KeyEnter, KeyZ}, "blue on the left", Opening},  // Z while Enter is held: no press
        {{}, "blue on the left", Opening},
        {{KeyZ, KeyLeftCtrl}, "second guest", Opening},  // Decide and left Ctrl together read one line
        {{}, "second guest", Opening},
        {{KeyZ}, "こんにちは", Opening},
        {{}, "こんにちは", Opening},
        {{KeyZ}, "-", OpeningOver},  // the end line is never shown
    };
    int frame = 0;
    for (const Step& step : steps) {
        ++frame;
        EXPECT_EQ(opening(step.keys), step.shown) << "frame " << frame;
        EXPECT_EQ(talk.state, step.state) << "frame " << frame;
    }
    EXPECT_EQ(talk.mode, -1);
}

TEST_F(ShellTalk, LeftCtrlHeldReadsAtOnceThenEveryFifthFrame) {
    armOpening("well_formed.txt");
    std::vector<int> readOn;
    std::string last = "-";
    for (int frame = 1; frame <= 12; ++frame) {
        const std::string shown = opening({KeyLeftCtrl});
        if (shown != last) readOn.push_back(frame);
        last = shown;
    }
    EXPECT_EQ(readOn, (std::vector<int>{1, 6, 11}));
    EXPECT_EQ(last, "second guest");
}

TEST_F(ShellTalk, ModesOutsideOneToFourShowNothing) {
    armOpening("modes.txt");
    EXPECT_EQ(readWholeOpening(), (std::vector<std::string>{"-", "-", "shown", "-"}));
    EXPECT_EQ(talk.state, OpeningOver);
}

TEST_F(ShellTalk, PortraitsAndColoursOfEachMode) {
    talk.faceLeft = 901;
    talk.faceRightA = 902;
    talk.faceRightB = 903;
    std::strcpy(talk.text, "x");
    struct Look {
        int mode;
        const char* dimmed;
        const char* bright;
        const char* colour;
    };
    const Look looks[] = {
        {1, "DrawImage -54 200 901 1", "DrawImage 286 200 902 1", "#ff6464"},
        {2, "DrawImage 286 200 902 1", "DrawImage -54 200 901 1", "#6464ff"},
        {3, "DrawImage -54 200 901 1", "DrawImage 286 200 903 1", "#ff6464"},
        {4, "DrawImage 286 200 903 1", "DrawImage -54 200 901 1", "#6464ff"},
    };
    for (const Look& look : looks) {
        talk.mode = look.mode;
        fakes.newTraceLines();
        talk.draw();
        const std::vector<std::string> drawn = drawingOnly(fakes.newTraceLines());
        ASSERT_EQ(drawn.size(), 5u) << "mode " << look.mode;
        EXPECT_TRUE(startsWith(drawn[0], "SetBlendMode 1 128")) << drawn[0];
        EXPECT_TRUE(startsWith(drawn[1], look.dimmed)) << drawn[1];
        EXPECT_TRUE(startsWith(drawn[2], "SetBlendMode 0 0")) << drawn[2];
        EXPECT_TRUE(startsWith(drawn[3], look.bright)) << drawn[3];
        EXPECT_TRUE(startsWith(drawn[4], std::string("DrawTextWithFont 50 600 \"x\" ") + look.colour)) << drawn[4];
    }
}

// Without an end line the dialogue ends at the end of the file, as if the
// file had closed with one, rather than holding the battle for ever.
TEST_F(ShellTalk, FileWithoutEndLineEndsAtItsEnd) {
    armOpening("no_end_line.txt", "no_end_line.txt");
    EXPECT_EQ(readWholeOpening(), (std::vector<std::string>{"first", "last", "-"}));
    EXPECT_EQ(talk.state, OpeningOver);

    // The closing dialogue still runs after an opening that ended this way.
    EXPECT_EQ(closing({}), "-");
    EXPECT_EQ(talk.state, OpeningOver);
    EXPECT_EQ(closing({KeyZ}), "first");
    EXPECT_EQ(closing({}), "first");
    EXPECT_EQ(closing({KeyZ}), "last");
    EXPECT_EQ(closing({}), "last");
    EXPECT_EQ(closing({KeyZ}), "-");
    EXPECT_EQ(talk.state, Finished);
}

TEST_F(ShellTalk, OverLongLinesAreCutAndTheirRestDropped) {
    armOpening("over_long.txt");
    const std::vector<std::string> shown = readWholeOpening();
    const std::vector<std::string> expected = {
        std::string(98, 'a'), "next", std::string(98, 'b'), "after exact", std::string(98, 'c'), "after over",
        std::string(98, 'd'), "after huge", std::string(98, 'e'), "after 1023", std::string(98, 'f'), "after 2046",
        "-",
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(talk.state, OpeningOver);
}

TEST_F(ShellTalk, ByteOrderMarkedUtf8ReachesTheGameAsShiftJis) {
    armOpening("bom_utf8.txt");
    opening({KeyZ});
    EXPECT_STREQ(talk.text, "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd");
    EXPECT_EQ(talk.mode, 1);
}

TEST_F(ShellTalk, EmptyFileEndsAtTheFirstAdvance) {
    armOpening("empty.txt");
    EXPECT_EQ(opening({}), "-");
    EXPECT_EQ(talk.state, Opening);
    EXPECT_EQ(opening({KeyZ}), "-");
    EXPECT_EQ(talk.state, OpeningOver);
}

TEST_F(ShellTalk, TextIsDrawnAsItStands) {
    armOpening("format_text.txt");
    EXPECT_EQ(opening({KeyZ}), "%s%n%s%n%d");
}

TEST_F(ShellTalk, GarbageEndsWithoutHarm) {
    armOpening("garbage.bin", "garbage.bin");
    readWholeOpening(10000);
    EXPECT_EQ(talk.state, OpeningOver);
    EXPECT_LE(std::strlen(talk.text), 98u);
    for (int i = 0; i < 10000 && talk.state != Finished; ++i) {
        closing({});
        closing({KeyZ});
        ASSERT_LE(std::strlen(talk.text), 98u);
    }
    EXPECT_EQ(talk.state, Finished);
}

TEST_F(ShellTalk, ClosingTakesBackTheOpeningsEndLine) {
    armOpening("well_formed.txt");
    readWholeOpening();
    ASSERT_EQ(talk.mode, -1);
    EXPECT_EQ(closing({}), "-");
    EXPECT_EQ(talk.mode, 0);
    EXPECT_EQ(talk.state, OpeningOver);
    EXPECT_EQ(closing({KeyZ}), "closing words");
    EXPECT_EQ(closing({}), "closing words");
    EXPECT_EQ(closing({KeyZ}), "-");
    EXPECT_EQ(talk.state, Finished);
}

TEST_F(ShellTalk, OpeningEndingWithMinusTwoEndsTheClosingAtOnce) {
    armOpening("minus_two.txt");
    EXPECT_EQ(readWholeOpening(), (std::vector<std::string>{"opening", "-"}));
    EXPECT_EQ(talk.mode, -2);
    EXPECT_EQ(closing({}), "-");
    EXPECT_EQ(talk.state, Finished);
}

TEST_F(ShellTalk, MinusTwoIsOverriddenByALineReadOnTheFirstClosingFrame) {
    armOpening("minus_two.txt");
    readWholeOpening();  // ends with Z held
    EXPECT_EQ(closing({KeyEnter}), "closing words");
    EXPECT_EQ(talk.state, OpeningOver);
}

// Talk::begin opens its files relative to the working directory.
class ShellTalkFiles : public ShellTalk {
protected:
    std::filesystem::path previous;
    testsupport::TempFolder folder{"shell_talk"};
    std::filesystem::path root = folder.path();

    void SetUp() override {
        ShellTalk::SetUp();
        previous = std::filesystem::current_path();
        ASSERT_TRUE(folder) << "cannot make a folder under " << std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root / "dat" / "text");
        for (const char* name : {"tolvi.txt", "win_E.txt", "win.txt", "win_L.txt", "lose.txt"}) {
            std::ofstream(root / "dat" / "text" / name, std::ios::binary) << "1,0," << name << "\r\n-1,0,\r\n";
        }
        std::filesystem::current_path(root);
    }
    void TearDown() override {
        ShellTalk::TearDown();
        std::filesystem::current_path(previous);
    }
    std::vector<std::string> opened() {
        std::vector<std::string> paths;
        for (const std::string& line : fakes.newTraceLines()) {
            if (startsWith(line, "OpenReadFile ")) paths.push_back(line.substr(13, line.find('"', 14) - 12));
        }
        return paths;
    }
};

TEST_F(ShellTalkFiles, BeginOpensTheVictoryFileOfTheDifficulty) {
    const char* victory[4] = {"win_E.txt", "win.txt", "win.txt", "win_L.txt"};
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        fakes.newTraceLines();
        talk.begin(difficulty);
        EXPECT_EQ(talk.state, Opening);
        EXPECT_EQ(talk.mode, 10);
        const std::vector<std::string> expected = {"\"./dat/text/tolvi.txt\"",
                                                   std::string("\"./dat/text/") + victory[difficulty] + "\"",
                                                   "\"./dat/text/lose.txt\""};
        EXPECT_EQ(opened(), expected) << "difficulty " << difficulty;
        talk.closeFiles();
    }
}

TEST_F(ShellTalkFiles, AnyMissingFileMeansNoDialogue) {
    std::filesystem::remove(root / "dat" / "text" / "win.txt");
    fakes.newTraceLines();
    talk.begin(1);
    EXPECT_EQ(opened().size(), 3u) << "all three are tried";
    EXPECT_EQ(talk.state, Finished);
    EXPECT_EQ(talk.winFile, 0);
    EXPECT_NE(talk.introFile, 0);
}

TEST_F(ShellTalkFiles, CloseFilesReleasesWhatWasOpenedOnce) {
    std::filesystem::remove(root / "dat" / "text" / "lose.txt");
    talk.begin(0);
    fakes.newTraceLines();
    talk.closeFiles();
    int released = 0;
    for (const std::string& line : fakes.newTraceLines()) released += startsWith(line, "ReleaseHandle ") ? 1 : 0;
    EXPECT_EQ(released, 2);
    talk.closeFiles();
    for (const std::string& line : fakes.newTraceLines()) EXPECT_FALSE(startsWith(line, "ReleaseHandle ")) << line;
}


// The cut at 98 bytes may fall inside a two-byte character; the half left at
// the end is drawn like any bad byte, and the next line is still its own.
TEST_F(ShellTalk, CutInsideATwoByteCharacter) {
    armOpening("split_char.txt");
    opening({KeyZ});
    EXPECT_EQ(std::strlen(talk.text), 98u);
    EXPECT_EQ(static_cast<unsigned char>(talk.text[97]), 0x82);
    opening({});
    EXPECT_EQ(opening({KeyZ}), "next");
}

}  // namespace

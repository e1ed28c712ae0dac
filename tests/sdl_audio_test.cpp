// The SDL audio device on SDL's dummy driver, and its loop-point files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sdl/LoopPoints.h"
#include "platform/sdl/SdlAudio.h"

namespace {

namespace fs = std::filesystem;
using platform::LoopPoints;
using platform::SdlAudio;

TEST(SdlAudioVolume, FollowsTheDecibelCurve) {
    struct Case {
        int volume;
        double db;
        int mixer;
    };
    const Case cases[] = {
        {255, 0.0, 128},
        {128, 50.0 * std::log10(128.0 / 255.0), 23},  // -14.97 dB
        {200, 50.0 * std::log10(200.0 / 255.0), 70},
        {20, -55.27, 0},                              // below the mixer's last step
        {1, -100.0, 0},                               // -120 dB held at -100
        {0, -100.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_NEAR(SdlAudio::gainDb(c.volume), c.db, 0.01);
        EXPECT_EQ(SdlAudio::mixerVolume(c.volume), c.mixer);
    }
    // Volumes outside 0..255 are clamped: anything above gives the full mixer level 128, and
    // anything below gives silence.
    EXPECT_EQ(SdlAudio::mixerVolume(300), 128);
    EXPECT_EQ(SdlAudio::mixerVolume(-5), 0);
}

// Only the last extension is replaced by _loop.txt. A dot in a folder name is left alone, a name
// with no extension just gets the suffix, and a.b.wav keeps its first dot.
TEST(SdlLoopPoints, CompanionFileName) {
    EXPECT_EQ(platform::loopFilePath("./dat/bgm/title.mp3"), "./dat/bgm/title_loop.txt");
    EXPECT_EQ(platform::loopFilePath("./dat.d/se/shot"), "./dat.d/se/shot_loop.txt");
    EXPECT_EQ(platform::loopFilePath("a.b.wav"), "a.b_loop.txt");
}

// LOOPLENGTH counts from LOOPSTART, so start 100 with length 400 ends at 500. A missing start
// reads as 0 and a missing end as −1; other keys, comment lines, CR line ends and spaces are
// tolerated. Negative, non-numeric or int64-overflowing values, an end not after the start, a zero
// length, and text with no loop key all give no points.
TEST(SdlLoopPoints, ParsesStartEndAndLength) {
    struct Case {
        const char* text;
        bool valid;
        std::int64_t start, end;
    };
    const Case cases[] = {
        {"LOOPSTART=100\nLOOPEND=500\n", true, 100, 500},
        {"LOOPSTART=100\r\nLOOPLENGTH=400\r\n", true, 100, 500},
        {" LOOPSTART = 7 \nLOOPLENGTH=3", true, 7, 10},
        {"LOOPSTART=100\n", true, 100, -1},
        {"LOOPLENGTH=50\n", true, 0, 50},
        {"TITLE=x\nLOOPSTART=1\nLOOPEND=2\n", true, 1, 2},
        {"# a note\nLOOPSTART=1\nLOOPEND=2\n", true, 1, 2},
        {"", false, 0, 0},
        {"hello", false, 0, 0},
        {"LOOPSTART=-5\nLOOPEND=10\n", false, 0, 0},
        {"LOOPSTART=abc\n", false, 0, 0},
        {"LOOPSTART=10\nLOOPEND=10\n", false, 0, 0},
        {"LOOPSTART=20\nLOOPEND=10\n", false, 0, 0},
        {"LOOPSTART=99999999999999999999\n", false, 0, 0},
        {"LOOPLENGTH=0\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto points = platform::parseLoopPoints(c.text);
        // ASSERT rather than EXPECT, so a wrong validity ends the test before an empty optional is
        // dereferenced below.
        ASSERT_EQ(points.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(points->start, c.start);
        EXPECT_EQ(points->end, c.end);
    }
}

// With a 100-frame sound, an open end (−1) or an end past the sound is cut to 100, while a start
// at or past frame 100 leaves no loop at all.
TEST(SdlLoopPoints, FitIntoTheSound) {
    EXPECT_EQ(platform::fitLoopPoints(LoopPoints{10, -1}, 100)->end, 100);
    EXPECT_EQ(platform::fitLoopPoints(LoopPoints{10, 500}, 100)->end, 100);
    EXPECT_FALSE(platform::fitLoopPoints(LoopPoints{100, -1}, 100));
    EXPECT_FALSE(platform::fitLoopPoints(LoopPoints{150, 200}, 100));
}

// A mono 16-bit 44.1 kHz WAV of a quiet square wave.
void writeWav(const fs::path& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The header is the usual 44-byte PCM layout: the RIFF size counts the 36 header bytes after
    // it plus the data; fmt is format 1, one channel, 44100 Hz, 88200 bytes a second, 2-byte
    // 16-bit frames.
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    // The sample flips between +2000 and −2000 every 50 frames; −2000 converted to uint16 keeps
    // its two's-complement bits, so it reads back as the signed value.
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver must be chosen before open brings audio up, so no sound card is needed.
        // The process id keeps the folder apart from other test runs at the same time.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("tolvi_audio_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        if (!audio_.open()) GTEST_SKIP() << "the dummy audio driver cannot start here";
    }
    void TearDown() override {
        audio_.close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // Waits up to two seconds for the condition.
    template <class F>
    bool eventually(F condition) {
        // 200 polls 10 ms apart make the two-second limit; it returns as soon as the condition
        // holds.
        for (int i = 0; i < 200; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    fs::path dir_;
    SdlAudio audio_;
};

TEST_F(SdlAudioTest, MissingAndCorruptFilesGiveMinusOneAndSayWhy) {
    EXPECT_EQ(audio_.load(path("none.wav"), 3), -1);
    EXPECT_EQ(audio_.lastFailure(), "No such file or directory");
    EXPECT_EQ(audio_.load(dir_.string(), 3), -1);
    EXPECT_EQ(audio_.lastFailure(), "Is a directory");
    {
        // Each temporary stream closes at the end of its statement, so the files are complete on
        // disk before they are loaded; empty.wav has no bytes at all.
        std::ofstream(path("bad.wav"), std::ios::binary) << "RIFF\x10\0\0\0WAVEjunkjunkjunk";
        std::ofstream(path("bad.mp3"), std::ios::binary) << "this is no sound at all";
        std::ofstream(path("empty.wav"), std::ios::binary);
    }
    // The mixer's own words for what it cannot decode.
    for (const char* name : {"bad.wav", "bad.mp3"}) {
        EXPECT_EQ(audio_.load(path(name), 3), -1);
        EXPECT_FALSE(audio_.lastFailure().empty()) << name;
    }
    EXPECT_EQ(audio_.load(path("empty.wav"), 3), -1);
    EXPECT_EQ(audio_.lastFailure(), "not a WAV or MP3 file");
    // Unknown handles are ignored.
    audio_.start(-1, false);
    audio_.setVolume(42, 100);
    audio_.halt(7);
}

TEST_F(SdlAudioTest, VoicesAreTakenInTurnAndHaltStopsAll) {
    writeWav(path("long.wav"), 44100);
    // The second argument of load is the voice count the checks rely on: four starts on the
    // 3-voice handle leave 3 sounding. 44100 frames last a second, so nothing ends before the
    // counts.
    const int sound = audio_.load(path("long.wav"), 3);
    const int other = audio_.load(path("long.wav"), 2);
    ASSERT_GE(sound, 0);
    ASSERT_GE(other, 0);
    audio_.setVolume(sound, 200);
    for (int i = 0; i < 4; ++i) audio_.start(sound, false);
    audio_.start(other, true);
    EXPECT_EQ(audio_.soundingVoices(sound), 3);  // the fourth start reused the first voice
    EXPECT_EQ(audio_.soundingVoices(other), 1);
    audio_.halt(sound);
    EXPECT_EQ(audio_.soundingVoices(sound), 0);
    EXPECT_EQ(audio_.soundingVoices(other), 1);
}

TEST_F(SdlAudioTest, OnceEndsAndLoopRepeats) {
    writeWav(path("blip.wav"), 441);  // 10 ms
    const int sound = audio_.load(path("blip.wav"), 2);
    ASSERT_GE(sound, 0);
    // The one-shot ends after 10 ms while the looping voice must outlive it; the 100 ms wait below
    // is ten times the sound's length.
    audio_.start(sound, false);
    audio_.start(sound, true);
    EXPECT_TRUE(eventually([&] { return audio_.soundingVoices(sound) == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(audio_.soundingVoices(sound), 1);
}

TEST_F(SdlAudioTest, LoopPointsPlayTheIntroOnceThenTheSection) {
    writeWav(path("tune.wav"), 1323);  // 30 ms: 10 ms intro, 10 ms loop, 10 ms tail
    // The section runs from frame 441 for 441 frames, to 882, leaving 10 ms of intro before it and
    // 10 ms of tail after.
    std::ofstream(path("tune_loop.txt")) << "LOOPSTART=441\nLOOPLENGTH=441\n";
    writeWav(path("plain.wav"), 441);
    std::ofstream(path("plain_loop.txt")) << "LOOPSTART=oops\n";
    const int tune = audio_.load(path("tune.wav"), 1);
    const int plain = audio_.load(path("plain.wav"), 1);
    ASSERT_GE(tune, 0);
    ASSERT_GE(plain, 0);
    EXPECT_TRUE(audio_.hasLoopPoints(tune));
    EXPECT_FALSE(audio_.hasLoopPoints(plain));
    audio_.start(tune, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(audio_.soundingVoices(tune), 1);  // still going long after the intro
    audio_.halt(tune);
    EXPECT_EQ(audio_.soundingVoices(tune), 0);
    // 60 ms exceeds the 10 ms intro, so any section that would follow it has had time to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(audio_.soundingVoices(tune), 0);  // the halted intro did not chain on
}

}  // namespace

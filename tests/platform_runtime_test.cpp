// Chance, time, sound handles, the on-screen log, text measuring and the
// window's life cycle, through the game's calls.
#include <climits>
#include <map>

#include "platform/headless/SilentAudio.h"
#include "platform/headless/VirtualClock.h"
#include "platform/platform.h"
#include "platform_fakes.h"

namespace {

using platform_test::PlatformTest;
using platform_test::RecordingText;
using platform_test::RecordingVideo;
using platform_test::ReportCapture;

class PlatformRuntime : public PlatformTest {};

// RandomUpTo(n) returns a value in 0..n inclusive, and 0 for any n of zero or below. Reseeding
// with the same value repeats the sequence.
TEST_F(PlatformRuntime, RandomUpToStaysInBoundsAndRepeatsFromASeed) {
    for (int n : {1, 2, 3, 7, 100, 1000, 65535, INT_MAX}) {
        for (int k = 0; k < 200; ++k) {
            int v = RandomUpTo(n);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, n);
        }
    }
    // This includes INT_MIN, which has no positive counterpart.
    for (int n : {0, -1, INT_MIN}) EXPECT_EQ(RandomUpTo(n), 0);

    platform::seedRandom(1);
    // With n+1 = 2^31 nothing is rejected: the first word of mt19937(1), 1791095845, modulo 2^31.
    EXPECT_EQ(RandomUpTo(INT_MAX), 1791095845);
    std::vector<int> first, second;
    platform::seedRandom(20240601);
    for (int k = 0; k < 50; ++k) first.push_back(RandomUpTo(359));
    platform::seedRandom(20240601);
    for (int k = 0; k < 50; ++k) second.push_back(RandomUpTo(359));
    EXPECT_EQ(first, second);
}

// RandomUpTo(2) yields three values. Each should come up about 10000 times in 30000 draws, within
// 400 either way.
TEST_F(PlatformRuntime, RandomUpToIsEvenAcrossItsRange) {
    std::map<int, int> counts;
    for (int k = 0; k < 30000; ++k) ++counts[RandomUpTo(2)];
    ASSERT_EQ(counts.size(), 3u);
    for (auto [value, count] : counts) EXPECT_NEAR(count, 10000, 400) << value;
}

// With no clock, time reads 0 and Sleep returns at once. A VirtualClock(16) moves on by each
// positive Sleep and by 16 ms at each present: 7 + 16 = 23.
TEST_F(PlatformRuntime, MillisecondsComeFromTheClockIn31Bits) {
    EXPECT_EQ(GetMillisecondCount(), 0);  // no clock at all
    EXPECT_EQ(Sleep(5), 0);

    platform::VirtualClock clock(16);
    platform::Backend b;
    b.clock = &clock;
    platform::installBackend(b);
    Sleep(7);
    Sleep(0);
    // Sleeping zero or a negative time adds nothing.
    Sleep(-3);
    EXPECT_EQ(GetMillisecondCount(), 7);
    PresentFrame();
    EXPECT_EQ(GetMillisecondCount(), 23);

    // Only the low 31 bits of the clock are kept, so 2^31 + 5 reads as 5.
    struct LateClock : platform::Clock {
        std::int64_t nowMs() override { return (std::int64_t{1} << 31) + 5; }
        void sleepMs(int) override {}
    } late;
    b.clock = &late;
    platform::installBackend(b);
    EXPECT_EQ(GetMillisecondCount(), 5);
}

// a, b and c start with headers the file probe accepts. d has other bytes, e is empty and
// 'missing' does not exist, so those three get -1. Handles are positive and rise with each load.
// The messages and handles are the same with no audio device as with the silent one.
TEST_F(PlatformRuntime, SoundsGetHandlesOnlyForSoundFilesEvenWhenSilent) {
    auto dir = scratch();
    writeBytes(dir / "a.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    writeBytes(dir / "b.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10));
    writeBytes(dir / "c.mp3", std::string("\xFF\xFB\x90\x64", 4));
    writeBytes(dir / "d.wav", "this is no sound");
    writeBytes(dir / "e.mp3", "");
    std::vector<std::string> said[2];
    for (bool withDevice : {false, true}) {
        // Each pass starts from a fresh platform state, so the second pass's handles and messages
        // are not affected by the first.
        reset();
        ReportCapture reports;
        platform::SilentAudio audio;
        platform::Backend b;
        b.audio = withDevice ? &audio : nullptr;
        b.singleInstance = false;
        platform::installBackend(b);
        ASSERT_EQ(InitializeLibrary(), 0);
        int a = LoadSound((dir / "a.wav").c_str(), 3);
        EXPECT_GT(a, 0);
        EXPECT_GT(LoadSound((dir / "b.mp3").c_str(), 3), a);
        EXPECT_GT(LoadSound((dir / "c.mp3").c_str(), 3), a);
        EXPECT_EQ(LoadSound((dir / "d.wav").c_str(), 3), -1);
        EXPECT_EQ(LoadSound((dir / "e.mp3").c_str(), 3), -1);
        EXPECT_EQ(LoadSound((dir / "missing.wav").c_str(), 3), -1);
        EXPECT_EQ(SetSoundVolume(200, a), 0);
        EXPECT_EQ(StartSound(a, PlaybackMode::Loop, 1), 0);
        EXPECT_EQ(HaltSound(a), 0);
        ShutdownLibrary();
        // Handles are released by ShutdownLibrary, so starting a sound afterwards fails.
        EXPECT_EQ(StartSound(a, PlaybackMode::Loop, 1), -1);  // released with the library
        // said[false] holds the lines from the run without a device, said[true] those from the
        // silent device.
        said[withDevice] = reports.lines();
    }
    auto cannotLoad = [&](const char* name, const char* reason) {
        return "tolvi: cannot load " + (dir / name).string() + ": " + reason;
    };
    EXPECT_EQ(said[0], (std::vector<std::string>{cannotLoad("d.wav", "not a WAV or MP3 file"),
                                                 cannotLoad("e.mp3", "not a WAV or MP3 file"),
                                                 cannotLoad("missing.wav", "No such file or directory")}));
    EXPECT_EQ(said[1], said[0]) << "the silent device says what the probe says";
}

// Started from a folder without dat/, the game is told once where to start
// from, and then nothing about each file that was to be under dat/.
TEST_F(PlatformRuntime, AMissingDataFolderIsToldOnceInsteadOfEveryFile) {
    // Changes the working folder for this test and changes it back when the scope ends, even if an
    // assertion returns early.
    struct InFolder {
        std::filesystem::path was = std::filesystem::current_path();
        explicit InFolder(const std::filesystem::path& dir) { std::filesystem::current_path(dir); }
        ~InFolder() { std::filesystem::current_path(was); }
    };
    auto dir = scratch();
    // Computed before the folder changes. If dir were a relative path, resolving it after the
    // change would name the wrong folder.
    const std::string where = std::filesystem::absolute(dir).string();  // the message names the whole path
    InFolder here(dir);
    ReportCapture reports;
    ASSERT_EQ(InitializeLibrary(), 0);
    // Three loads under dat/ produce one line between them; a path outside dat/ still gets its own
    // line.
    EXPECT_EQ(LoadImageFile("./dat/img/char/atari.png"), -1);
    EXPECT_EQ(LoadSound("./dat/se/hit.wav", 3), -1);
    EXPECT_EQ(OpenReadFile("./dat/text/tolvi.txt"), 0);
    EXPECT_EQ(LoadImageFile("./elsewhere.png"), -1);
    const std::vector<std::string> lines = reports.lines();
    ASSERT_EQ(lines.size(), 2u) << reports.text();
    EXPECT_EQ(lines[0].rfind("tolvi: no dat/ folder in " + where + ",", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("start it from the folder that holds dat/ (build/"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "tolvi: cannot load ./elsewhere.png: No such file or directory");

    // Once the folder is there, a missing file is named again.
    ShutdownLibrary();
    // Uses 'where' because the working folder is now dir itself.
    std::filesystem::create_directories(std::filesystem::path(where) / "dat");
    ASSERT_EQ(InitializeLibrary(), 0);
    EXPECT_EQ(LoadImageFile("./dat/img/char/atari.png"), -1);
    EXPECT_EQ(reports.lines().size(), 3u);
    EXPECT_EQ(reports.lines().back(), "tolvi: cannot load ./dat/img/char/atari.png: No such file or directory");
}

// The log is printf-formatted. A line ends at '\n', not at each call, so the first two calls build
// one line. A '%d' passed as an argument is printed literally. The first present shows an empty
// log, and the log is shown again unchanged at the next present.
TEST_F(PlatformRuntime, ScreenLogIsFormattedAndShownAtEveryPresent) {
    RecordingVideo video;
    platform::Backend b;
    b.video = &video;
    platform::installBackend(b);
    PresentFrame();
    PrintToScreenLog("menu\x82\xCC\x92\x6C%d\x82\xAA\x88\xD9\x8F\xED\x82\xC5\x82\xB7\x81\x42", 7);
    PrintToScreenLog("%s\n", "!");
    PrintToScreenLog("next %s", "%d");
    PresentFrame();
    PresentFrame();
    ASSERT_EQ(video.presents.size(), 3u);
    EXPECT_TRUE(video.presents[0].empty());
    const std::vector<std::string> expected = {"menuの値7が異常です。!", "next %d"};
    EXPECT_EQ(video.presents[1], expected);
    EXPECT_EQ(video.presents[2], expected);
}

TEST_F(PlatformRuntime, MeasureTextDefaultTakesThatManyBytes) {
    // Takes exactly the given number of bytes.
    EXPECT_EQ(MeasureTextDefault("abc", 2), 16);  // no text engine: 8 pixels a byte
    RecordingText text;
    platform::Backend b;
    b.text = &text;
    platform::installBackend(b);
    // Only the first two bytes reach the text engine, and they arrive as the single UTF-8
    // character recorded below.
    MeasureTextDefault("\x82\xA0\x82\xA2x", 2);
    // A count past the end stops at the end of the string.
    MeasureTextDefault("ab", 50);
    // A zero count or a null string returns 0 without reaching the engine, so only two
    // measurements are recorded.
    EXPECT_EQ(MeasureTextDefault("ab", 0), 0);
    EXPECT_EQ(MeasureTextDefault(nullptr, 3), 0);
    EXPECT_EQ(text.measured, (std::vector<std::string>{"あ", "ab"}));
}

TEST_F(PlatformRuntime, FontHandlesAndTextReachTheVideoInUtf8) {
    RecordingVideo video;
    RecordingText text;
    platform::Backend b;
    b.video = &video;
    b.text = &text;
    b.singleInstance = false;
    platform::installBackend(b);
    ASSERT_EQ(InitializeLibrary(), 0);
    int font = CreateFontToHandle("\x83\x81\x83\x43\x83\x8A\x83\x49", 20, 3, FontStyle::Antialiased | FontStyle::Outline,
                                  -1, -1, 0, -1);
    ASSERT_GT(font, 0);
    ReportCapture reports;
    // A font size below 1 is refused with -1 and one message.
    EXPECT_EQ(CreateFontToHandle("x", 0, 3, 0, -1, -1, 0, -1), -1);
    EXPECT_EQ(reports.text(), "tolvi: cannot load font x: font size 0 is below 1\n");
    DrawTextWithFont(0, 0, "\x82\xA0", 0xFFFFFF, font);
    // '%04.1f' pads 9.5 to 09.5.
    DrawFormattedDefault(0, 0, 0xFFFFFF, "%04.1ffps", 9.5);
    EXPECT_EQ(video.texts, (std::vector<std::string>{"7:あ", "3:09.5fps"}));
}

// With maxFrames 2, the pump after the second present reports -1. A window closed once keeps the
// pump at -1 even after the flag clears.
TEST_F(PlatformRuntime, PumpMessagesReportsACloseOnceAndForAll) {
    RecordingVideo video;
    platform::Backend b;
    b.video = &video;
    b.maxFrames = 2;
    platform::installBackend(b);
    EXPECT_EQ(PumpMessages(), 0);
    PresentFrame();
    EXPECT_EQ(PumpMessages(), 0);
    PresentFrame();
    EXPECT_EQ(PumpMessages(), -1);
    EXPECT_EQ(platform::presentedFrames(), 2);

    reset();
    b.maxFrames = -1;
    platform::installBackend(b);
    EXPECT_EQ(PumpMessages(), 0);
    video.closedWindow = true;
    EXPECT_EQ(PumpMessages(), -1);
    video.closedWindow = false;
    EXPECT_EQ(PumpMessages(), -1);
}

// With no backend, each call returns a neutral result. ReadKeyboardState still clears the buffer,
// so a stale 9 is overwritten by 0, and a font handle is still handed out.
TEST_F(PlatformRuntime, EverythingIsSafeWithoutABackend) {
    EXPECT_EQ(InitializeLibrary(), 0);
    EXPECT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_EQ(PumpMessages(), 0);
    char keys[256];
    keys[44] = 9;
    EXPECT_EQ(ReadKeyboardState(keys), 0);
    EXPECT_EQ(keys[44], 0);
    EXPECT_EQ(ReadPadState(1), 0);
    EXPECT_GT(CreateFontToHandle("x", 16, 1, 0, -1, -1, 0, -1), 0);
    DrawLineSegment(0, 0, 5, 5, 0xFF, 3);
    DrawRectangle(0, 0, 5, 5, 0xFF, 1);
    SetClipArea(0, 0, 10, 10);
    SetFilterMode(FilterMode::Bilinear);
    EXPECT_EQ(ShutdownLibrary(), 0);
}

// A sound server that stops answering can hold up closing the sound; the
// window must be gone by then, and ShutdownLibrary still traces one line.
TEST_F(PlatformRuntime, ShutdownClosesTheWindowBeforeTheSound) {
    std::vector<std::string> closed;
    struct Window : RecordingVideo {
        std::vector<std::string>* log = nullptr;
        void close() override { log->push_back("window"); }
    } video;
    struct Sound : platform::SilentAudio {
        std::vector<std::string>* log = nullptr;
        void close() override { log->push_back("sound"); }
    } audio;
    video.log = &closed;
    audio.log = &closed;
    platform::Backend b;
    b.video = &video;
    b.audio = &audio;
    platform::installBackend(b);
    ASSERT_EQ(InitializeLibrary(), 0);
    // The capture starts after InitializeLibrary, so only the shutdown's own trace line is caught.
    platform_test::TraceCapture trace;
    EXPECT_EQ(ShutdownLibrary(), 0);
    // The window must close before the sound.
    EXPECT_EQ(closed, (std::vector<std::string>{"window", "sound"}));
    EXPECT_EQ(trace.text(), "0 ShutdownLibrary\n");
}

}  // namespace

/*
 * Checks the text the platform layer's trace writes: one line per call, led by the frame number,
 * then the arguments and any result after "->". TraceCapture collects the lines while it lives,
 * and each test installs a backend or writes its files first so that the results are fixed.
 * PresentFrame's own line keeps the old frame number, and every call after it carries the next
 * one. The state dump is a second channel with its own sink and the same frame numbering.
 */
#include <cmath>
#include <limits>
#include <random>

#include "platform/platform.h"
#include "platform_fakes.h"

namespace {

using platform_test::FixedInput;
using platform_test::PlatformTest;
using platform_test::TraceCapture;

class PlatformTrace : public PlatformTest {};

TEST_F(PlatformTrace, LinesCarryFrameArgumentsAndResults) {
    FixedInput input;
    // The fixed input reports keys 44 and 200 held and pad bits 32, and these reappear in the
    // keyboard and pad lines below.
    input.down = {44, 200};
    input.pad = 32;
    platform::Backend b;
    b.input = &input;
    platform::installBackend(b);

    TraceCapture trace;
    LoadImageFile("./dat/img/none.png");
    unsigned int white = MakeColour(255, 255, 255);
    // The trace holds the text after formatting: %04.1f turns 60.0f into "60.0", which is already
    // four wide, so no zero is added.
    DrawFormattedDefault(0, 0, white, "%04.1ffps", 60.0f);
    PresentFrame();
    char keys[256];
    ReadKeyboardState(keys);
    ReadPadState(1);
    // Floats are widened and written with %.9g, so 0.1f shows as 0.100000001 and 1.0 as 1.
    DrawImageRotatedF(1.5f, 0.1f, 1.0, -0.25, 17, 1);
    // CP932 text is traced as UTF-8 inside quotes, with inner quotes and backslashes escaped.
    DrawTextWithFont(3, 4, "say \"\x82\xA0\" \\ ok", MakeColour(255, 100, 100), -1);
    PrintToScreenLog("screen\x82\xCC\x92\x6C%d", 12);
    SetBlendMode(BlendKind::Add, 128);
    EXPECT_EQ(trace.text(),
              "0 LoadImageFile \"./dat/img/none.png\" -> -1\n"
              "0 MakeColour 255 255 255 -> #ffffff\n"
              "0 DrawFormattedDefault 0 0 #ffffff \"60.0fps\"\n"
              "0 PresentFrame -> 0\n"
              "1 ReadKeyboardState [44,200]\n"
              "1 ReadPadState 1 -> 32\n"
              "1 DrawImageRotatedF 1.5 0.100000001 1 -0.25 17 1\n"
              "1 MakeColour 255 100 100 -> #ff6464\n"
              "1 DrawTextWithFont 3 4 \"say \\\"あ\\\" \\\\ ok\" #ff6464 -1 #000000\n"
              "1 PrintToScreenLog \"screenの値12\"\n"
              "1 SetBlendMode 2 128\n");
}

TEST_F(PlatformTrace, NumbersAreWrittenAsPrintfWrites) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::vector<double> values = {0.0, -0.0, 1.0, 0.1, 1e-7, 123456789.0, 1234567890.0, 3.14159265358979,
                                  1e300, -2.5e-300, std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::denorm_min()};
    // Dividing by 10^0 up to 10^11 spreads the 300 seeded values over many exponents, so %.9g's
    // short, long and exponent forms all get compared.
    for (int k = 0; k < 300; ++k) values.push_back(wide(rng) / std::pow(10.0, k % 12));
    TraceCapture trace;
    std::string expected;
    char text[64];
    for (double v : values) {
        float f = static_cast<float>(v);
        DrawImageRotatedF(f, 0.0f, v, 0.0, -1, 0);
        std::snprintf(text, sizeof text, "0 DrawImageRotatedF %.9g 0 %.9g 0 -1 0\n", static_cast<double>(f), v);
        expected += text;
    }
    EXPECT_EQ(trace.text(), expected);
}

TEST_F(PlatformTrace, FileReadsShowWhatTheGameReceives) {
    auto path = scratch() / "talk.txt";
    writeBytes(path, "1,0,\x82\xA0\r\n");
    TraceCapture trace;
    int f = OpenReadFile(path.c_str());
    int mode = 0, number = 0;
    char text[99];
    ScanFileFormatted(f, "%d,%d,", &mode, &number);
    ReadFileLine(text, 99, f);
    // This second read finds the end of the file and is traced with -1 and no text.
    ReadFileLine(text, 99, f);
    RandomUpTo(0);
    std::string expected = "0 OpenReadFile \"" + path.string() + "\" -> " + std::to_string(f) +
                           "\n"
                           "0 ScanFileFormatted " + std::to_string(f) + " \"%d,%d,\" -> 2 1 0\n"
                           "0 ReadFileLine 99 " + std::to_string(f) + " -> 2 \"あ\"\n"
                           "0 ReadFileLine 99 " + std::to_string(f) + " -> -1\n"
                           "0 RandomUpTo 0 -> 0\n";
    EXPECT_EQ(trace.text(), expected);
}

TEST_F(PlatformTrace, StateDumpLinesAreNumberedByFrame) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* sink = open_memstream(&buffer, &size);
    EXPECT_FALSE(StateDumpWanted());
    WriteStateDump("ignored=1");
    platform::setStateDumpSink(sink);
    EXPECT_TRUE(StateDumpWanted());
    WriteStateDump("scene=1 quit=0");
    PresentFrame();
    WriteStateDump("scene=10 quit=0");
    // The sink is unset before the stream is closed, and the memstream buffer is read only after
    // fclose.
    platform::setStateDumpSink(nullptr);
    std::fclose(sink);
    EXPECT_EQ(std::string(buffer, size), "0 scene=1 quit=0\n1 scene=10 quit=0\n");
    std::free(buffer);
}

}  // namespace

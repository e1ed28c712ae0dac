// Cost of the platform front end on the hottest path, a frame of 10,000
// rotated sprites: handle lookup, corner geometry and the call into the
// video device, with the trace off (one branch) and on.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/core/PngCodec.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

// Takes the quads and does nothing with them, so only the front end is timed.
class NullVideo : public platform::VideoDevice {
public:
    long quads = 0;
    bool open(const platform::WindowSpec&) override { return true; }
    void close() override {}
    bool pumpEvents() override { return true; }
    bool clear() override { return true; }
    bool present(const std::vector<std::string>&) override { return true; }
    int createTexture(const platform::Pixels&) override { return 0; }
    // DoNotOptimize on c[0] makes the corner array count as used, so the compiler cannot drop the
    // geometry the front end computed for each quad.
    void drawQuad(int, const platform::SrcRect&, const float c[8], bool, bool) override {
        benchmark::DoNotOptimize(c[0]);
        ++quads;
    }
    void drawLine(int, int, int, int, std::uint32_t, int) override {}
    void drawRectangle(int, int, int, int, std::uint32_t, bool) override {}
    void drawText(int, int, int, const std::string&, std::uint32_t, std::uint32_t) override {}
    void setClip(int, int, int, int) override {}
    void setBlend(BlendKind, int) override {}
    void setFilter(FilterMode) override {}
    bool readBackBuffer(platform::Pixels&) override { return false; }
};

// Installs the null backend before InitializeLibrary, writes an all-white 64x16 PNG, loads it into
// four tile handles and returns the third; the file is removed once loaded, so setup leaves
// nothing on disk.
int setUp(NullVideo& video) {
    platform::Backend b;
    b.video = &video;
    b.singleInstance = false;
    platform::installBackend(b);
    InitializeLibrary();
    platform::Pixels p;
    p.width = 64;
    p.height = 16;
    p.argb.assign(64 * 16, 0xFFFFFFFFu);
    const char* path = "bench_platform_tiles.png";
    platform::core::savePng(path, p);
    int tiles[4];
    LoadImageTiles(path, 4, 4, 1, 16, 16, tiles);
    std::remove(path);
    return tiles[2];
}

// x runs from 46 to 625 and y from 30 to 689, and the angle grows by 0.001 per sprite; for
// example, i = 600 gives x 66, y 630, angle 0.6.
void drawFrame(int image) {
    for (int i = 0; i < 10000; ++i) {
        float x = static_cast<float>(46 + i % 580);
        float y = static_cast<float>(30 + i % 660);
        DrawImageRotatedF(x, y, 1.0, 0.001 * i, image, 1);
    }
}

void BM_RotatedSpritesTraceOff(benchmark::State& state) {
    NullVideo video;
    int image = setUp(video);
    for (auto _ : state) drawFrame(image);
    // Shutdown and the reset to an empty Backend stay outside the timed loop; the reset leaves no
    // pointer to the local NullVideo installed after it goes out of scope.
    ShutdownLibrary();
    platform::installBackend(platform::Backend{});
}
BENCHMARK(BM_RotatedSpritesTraceOff)->Unit(benchmark::kMicrosecond);

void BM_RotatedSpritesTraceOn(benchmark::State& state) {
    NullVideo video;
    int image = setUp(video);
    // Trace lines go to /dev/null, so the timing covers producing the trace but not storing it.
    std::FILE* sink = std::fopen("/dev/null", "w");
    platform::setTraceSink(sink);
    for (auto _ : state) drawFrame(image);
    // The sink is detached before fclose, so no call writes to a closed stream.
    platform::setTraceSink(nullptr);
    std::fclose(sink);
    ShutdownLibrary();
    platform::installBackend(platform::Backend{});
}
BENCHMARK(BM_RotatedSpritesTraceOn)->Unit(benchmark::kMicrosecond);

}  // namespace

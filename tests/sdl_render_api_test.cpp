// The drawing operations of the game, carried out by the SDL devices on the
// offscreen driver and checked on the pixels of the back buffer.
#include <cstdlib>
#include <numbers>

#include "platform/core/PngCodec.h"
#include "platform/platform.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"
#include "platform_fakes.h"

namespace {

class SdlRenderApi : public platform_test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Backend b;
        b.video = &video_;
        b.text = &text_;
        b.singleInstance = false;
        b.offscreenWindow = true;
        platform::installBackend(b);
        if (InitializeLibrary() != 0) GTEST_SKIP() << "the offscreen video driver cannot start here";
        dir_ = scratch();
    }
    void TearDown() override {
        ShutdownLibrary();
        PlatformTest::TearDown();
    }
    // A 20x10 picture: left half red, right half green.
    int redGreen() {
        platform::Pixels p;
        p.width = 20;
        p.height = 10;
        p.hasAlpha = true;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) p.argb.push_back(x < 10 ? 0xFFFF0000u : 0xFF00FF00u);
        const std::string path = (dir_ / "rg.png").string();
        EXPECT_TRUE(platform::core::savePng(path, p));
        return LoadImageFile(path.c_str());
    }
    platform::Pixels frame() {
        platform::Pixels out;
        EXPECT_TRUE(video_.readBackBuffer(out));
        return out;
    }
    static std::uint32_t at(const platform::Pixels& p, int x, int y) {
        return p.argb[std::size_t(y) * p.width + x] & 0xFFFFFFu;
    }

    platform::SdlText text_;
    platform::SdlVideo video_{text_};
    std::filesystem::path dir_;
};

TEST_F(SdlRenderApi, RotationMirrorAndQuadPlaceThePicture) {
    const int image = redGreen();
    ASSERT_GE(image, 0);
    DrawImageRotatedF(100.0f, 100.0f, 1.0, 0.0, image, 1);
    DrawImageRotatedF(200.0f, 100.0f, 1.0, std::numbers::pi / 2, image, 1);
    DrawImageRotatedF(300.0f, 100.0f, 2.0, 0.0, image, 1);
    DrawImageMirroredF(400.0f, 100.0f, image, 1);
    DrawImageOnQuad(100.0f, 200.0f, 300.0f, 200.0f, 260.0f, 280.0f, 140.0f, 280.0f, image, 1);
    const platform::Pixels p = frame();
    EXPECT_EQ(at(p, 95, 100), 0xFF0000u);
    EXPECT_EQ(at(p, 105, 100), 0x00FF00u);
    // A quarter turn clockwise: the left half goes up, the right half down.
    EXPECT_EQ(at(p, 200, 95), 0xFF0000u);
    EXPECT_EQ(at(p, 200, 105), 0x00FF00u);
    EXPECT_EQ(at(p, 192, 100), 0x000000u);  // only 10 wide now
    // Scaled about the centre.
    EXPECT_EQ(at(p, 281, 91), 0xFF0000u);
    EXPECT_EQ(at(p, 318, 108), 0x00FF00u);
    EXPECT_EQ(at(p, 279, 100), 0x000000u);
    // Mirrored within the same rectangle.
    EXPECT_EQ(at(p, 402, 105), 0x00FF00u);
    EXPECT_EQ(at(p, 418, 105), 0xFF0000u);
    // A trapezoid keeps its corners and slanted edges.
    EXPECT_EQ(at(p, 103, 201), 0xFF0000u);
    EXPECT_EQ(at(p, 297, 201), 0x00FF00u);
    EXPECT_EQ(at(p, 145, 278), 0xFF0000u);
    EXPECT_EQ(at(p, 255, 278), 0x00FF00u);
    EXPECT_EQ(at(p, 130, 278), 0x000000u);
    EXPECT_EQ(at(p, 270, 278), 0x000000u);
}

TEST_F(SdlRenderApi, TextAndTheScreenLogReachTheBackBuffer) {
    ClearDrawTarget();
    DrawTextDefault(0, 100, "\x8F\xE9\x93\x94 60.0fps", MakeColour(255, 255, 0));  // 汐灯 in code page 932
    PrintToScreenLog("frame %d", 1);
    ASSERT_EQ(PresentFrame(), 0);
    const platform::Pixels p = frame();
    int yellow = 0, white = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 100; ++x) {
            yellow += at(p, x, 100 + y) == 0xFFFF00u;
            white += at(p, x, y) == 0xFFFFFFu;
        }
    EXPECT_GT(yellow, 30);
    EXPECT_GT(white, 20);
    EXPECT_EQ(MeasureTextDefault("\x8F\xE9\x93\x94", 4), 32);
    EXPECT_EQ(MeasureTextDefault("\x8F\xE9\x93\x94", 2), 16);
}

}  // namespace

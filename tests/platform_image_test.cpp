#include <climits>
#include <cmath>
#include <numbers>

#include "platform/core/PngCodec.h"
#include "platform/platform.h"
#include "platform_fakes.h"

namespace {

using platform_test::PlatformTest;
using platform_test::RecordingVideo;

class PlatformImage : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        dir_ = scratch();
    }
    void withVideo() {
        platform::Backend b;
        b.video = &video_;
        b.singleInstance = false;
        platform::installBackend(b);
        ASSERT_EQ(InitializeLibrary(), 0);
    }
    // A picture whose pixel (x, y) is 0xFF000000 | x << 8 | y.
    std::string writePicture(const char* name, int w, int h) {
        platform::Pixels p;
        p.width = w;
        p.height = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.argb.push_back(0xFF000000u | std::uint32_t(x) << 8 | std::uint32_t(y));
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(platform::core::savePng(path, p));
        return path;
    }
    std::filesystem::path dir_;
    RecordingVideo video_;
};

TEST_F(PlatformImage, TilesAreCutExactlyFromTheTopLeft) {
    withVideo();
    std::string path = writePicture("strip.png", 70, 40);
    int h[5];
    ASSERT_EQ(LoadImageTiles(path.c_str(), 5, 3, 2, 20, 16, h), 0);
    ASSERT_EQ(video_.textures.size(), 1u);  // one texture shared by the tiles
    EXPECT_EQ(video_.textures[0].argb[static_cast<std::size_t>(3 * 70 + 2)], 0xFF000203u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_GT(h[i], 0);
        DrawImage(0, 0, h[i], 1);
    }
    ASSERT_EQ(video_.quads.size(), 5u);
    const int expected[5][2] = {{0, 0}, {20, 0}, {40, 0}, {0, 16}, {20, 16}};
    for (int i = 0; i < 5; ++i) {
        const auto& q = video_.quads[static_cast<std::size_t>(i)];
        EXPECT_EQ(q.src.x, expected[i][0]) << i;
        EXPECT_EQ(q.src.y, expected[i][1]) << i;
        EXPECT_EQ(q.src.w, 20);
        EXPECT_EQ(q.src.h, 16);
        EXPECT_EQ(q.corners[4], 20.0f);
        EXPECT_EQ(q.corners[5], 16.0f);
    }
}

TEST_F(PlatformImage, BadTileRequestsGiveMinusOneEverywhere) {
    std::string path = writePicture("small.png", 59, 16);
    int h[4] = {5, 5, 5, 5};
    EXPECT_EQ(LoadImageTiles(path.c_str(), 3, 3, 1, 20, 16, h), -1);  // 60 wide needed
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h[i], -1);
    EXPECT_EQ(h[3], 5);
    EXPECT_EQ(LoadImageTiles(path.c_str(), 4, 2, 1, 10, 16, h), -1);  // more tiles than places
    EXPECT_EQ(LoadImageTiles("./missing.png", 2, 2, 1, 10, 16, h), -1);
    EXPECT_EQ(h[0], -1);
    EXPECT_EQ(LoadImageTiles(path.c_str(), 2, 2, 1, 0, 16, h), -1);
    EXPECT_EQ(LoadImageTiles(path.c_str(), 2, 2, 1, 29, 16, h), 0);  // 58 of 59 columns: fits
}

TEST_F(PlatformImage, MissingAndCorruptPicturesGiveMinusOne) {
    std::string good = writePicture("good.png", 4, 4);
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeBytes(dir_ / "truncated.png", bytes.substr(0, bytes.size() / 2));
    std::string flipped = bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);  // inside the image data
    writeBytes(dir_ / "flipped.png", flipped);
    writeBytes(dir_ / "text.png", "not a picture at all");
    writeBytes(dir_ / "empty.png", "");

    EXPECT_EQ(LoadImageFile("./no/such.png"), -1);
    EXPECT_EQ(LoadImageFile(nullptr), -1);
    for (const char* name : {"truncated.png", "flipped.png", "text.png", "empty.png"})
        EXPECT_EQ(LoadImageFile((dir_ / name).c_str()), -1) << name;
    EXPECT_GT(LoadImageFile(good.c_str()), 0);
}

TEST_F(PlatformImage, PicturesGetTheSameHandlesWithAndWithoutVideo) {
    std::string path = writePicture("p.png", 8, 8);
    int without = LoadImageFile(path.c_str());
    reset();
    withVideo();
    EXPECT_EQ(LoadImageFile(path.c_str()), without);
}

TEST_F(PlatformImage, UnknownHandlesAreHarmless) {
    withVideo();
    int font = CreateFontToHandle("x", 12, 1, 0, -1, -1, 0, -1);
    for (int handle : {-1, 0, font, 12345, INT_MIN, INT_MAX}) {
        DrawImage(1, 2, handle, 1);
        DrawImageF(1, 2, handle, 1);
        DrawImageMirroredF(1, 2, handle, 1);
        DrawImageRotatedF(1, 2, 1.0, 0.5, handle, 1);
        DrawImageOnQuad(0, 0, 1, 0, 1, 1, 0, 1, handle, 1);
        EXPECT_EQ(SetSoundVolume(100, handle), -1);
        EXPECT_EQ(StartSound(handle, PlaybackMode::Loop, 1), -1);
        EXPECT_EQ(HaltSound(handle), -1);
        char buffer[4] = "abc";
        EXPECT_EQ(ReadFileLine(buffer, 4, handle), -1);
        EXPECT_EQ(ReleaseHandle(handle), -1);
        DrawTextWithFont(0, 0, "abc", 0xFFFFFF, handle == font ? -1 : handle);
    }
    EXPECT_TRUE(video_.quads.empty());
    EXPECT_TRUE(video_.texts.empty());
}

// ---- geometry ----------------------------------------------------------------------

class PlatformGeometry : public PlatformImage {
protected:
    void SetUp() override {
        PlatformImage::SetUp();
        withVideo();
        image_ = LoadImageFile(writePicture("r.png", 20, 10).c_str());
        ASSERT_GT(image_, 0);
    }
    void expectCorners(const float (&expected)[8], float tolerance = 1e-4f) {
        ASSERT_FALSE(video_.quads.empty());
        const auto& q = video_.quads.back();
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(q.corners[static_cast<std::size_t>(i)], expected[i], tolerance) << "corner value " << i;
    }
    int image_ = -1;
};

TEST_F(PlatformGeometry, UprightAndMirroredCorners) {
    DrawImageF(10.5f, 20.25f, image_, 1);
    expectCorners({10.5f, 20.25f, 30.5f, 20.25f, 30.5f, 30.25f, 10.5f, 30.25f});
    EXPECT_TRUE(video_.quads.back().transparent);
    DrawImageMirroredF(10.5f, 20.25f, image_, 0);
    expectCorners({30.5f, 20.25f, 10.5f, 20.25f, 10.5f, 30.25f, 30.5f, 30.25f});
    EXPECT_FALSE(video_.quads.back().transparent);
    EXPECT_FALSE(video_.quads.back().mesh);
}

TEST_F(PlatformGeometry, RotationIsClockwiseOnScreenAndScalesAboutTheCentre) {
    DrawImageRotatedF(100.0f, 50.0f, 1.0, 0.0, image_, 1);
    expectCorners({90, 45, 110, 45, 110, 55, 90, 55});
    // A quarter turn clockwise: the picture's top edge now runs down its right side.
    DrawImageRotatedF(100.0f, 50.0f, 2.0, std::numbers::pi / 2, image_, 1);
    expectCorners({110, 30, 110, 70, 90, 70, 90, 30});
    DrawImageRotatedF(100.0f, 50.0f, 1.0, std::numbers::pi, image_, 1);
    expectCorners({110, 55, 90, 55, 90, 45, 110, 45});
    EXPECT_FALSE(video_.quads.back().mesh);
}

TEST_F(PlatformGeometry, OnlyNonParallelogramQuadsAreMeshed) {
    DrawImageOnQuad(0, 0, 10, 2, 12, 12, 2, 10, image_, 1);  // a parallelogram
    EXPECT_FALSE(video_.quads.back().mesh);
    expectCorners({0, 0, 10, 2, 12, 12, 2, 10});
    DrawImageOnQuad(0, 0, 10, 0, 8, 10, 2, 10, image_, 1);  // a trapezoid
    EXPECT_TRUE(video_.quads.back().mesh);
}

}  // namespace

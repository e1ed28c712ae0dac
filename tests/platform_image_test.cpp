/*
 * Loads PNG pictures that the tests write with savePng or craft byte by byte, and checks what the
 * platform's image calls do with them through a RecordingVideo backend: the textures uploaded, the
 * source rectangle and screen corners of each quad, and the one report line for each refused
 * picture. Tiles cut from one picture share a single texture. A picture is refused from its header
 * when it claims more than 4096x4096, more than the renderer's texture limit, or more rows than
 * its data could hold; failures found while reading also give -1 with a reason. The geometry
 * fixture then checks upright, mirrored, rotated and free quads.
 */
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "crafted_png.h"
#include "platform/core/PngCodec.h"
#include "platform/platform.h"
#include "platform_fakes.h"

namespace {

using platform_test::PlatformTest;
using platform_test::RecordingVideo;
using platform_test::ReportCapture;

// SetUp fixes dir_, so every picture of a test lands in the same scratch folder. Video exists only
// in tests that call withVideo; the others load with the empty backend that reset installs.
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
        // An ASSERT in this helper only returns from withVideo, so a test that goes on after a
        // failed start fails through its own checks.
        ASSERT_EQ(InitializeLibrary(), 0);
    }
    // A picture whose pixel (x, y) is 0xFF000000 | x << 8 | y.
    std::string writePicture(const char* name, int w, int h) {
        platform::Pixels p;
        p.width = w;
        p.height = h;
        // Puts x in the green byte and y in the blue byte, so a texel read back names its own
        // place while both are under 256: (2, 3) is 0xFF000203.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.argb.push_back(0xFF000000u | std::uint32_t(x) << 8 | std::uint32_t(y));
        std::string path = (dir_ / name).string();
        EXPECT_TRUE(platform::core::savePng(path, p));
        return path;
    }
    std::string writeClaim(const char* name, std::uint32_t w, std::uint32_t h, int depth, int colourType) {
        // The header of this file gives the width, height, bit depth and colour type passed in; as
        // the tests below show, only the 1x1 claim matches the data it carries.
        writeBytes(dir_ / name, crafted::claimingPng(w, h, depth, colourType));
        return (dir_ / name).string();
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::string cannotLoad(const std::string& path, const std::string& reason) {
        // With an empty reason this is the prefix that lines in libpng's own wording are matched
        // against, by rfind at position 0.
        return "tolvi: cannot load " + path + ": " + reason;
    }
    std::filesystem::path dir_;
    RecordingVideo video_;
};

TEST_F(PlatformImage, TilesAreCutExactlyFromTheTopLeft) {
    withVideo();
    std::string path = writePicture("strip.png", 70, 40);
    int h[5];
    // 5 tiles of 20x16 in a grid 3 across and 2 down need 60 of the 70 columns and 32 of the 40
    // rows. They are taken left to right, then down, so the fifth starts at (20, 16).
    ASSERT_EQ(LoadImageTiles(path.c_str(), 5, 3, 2, 20, 16, h), 0);
    ASSERT_EQ(video_.textures.size(), 1u);  // one texture shared by the tiles
    // Texel (2, 3) of the 70-wide picture is at index 3 * 70 + 2; its value shows the texture
    // holds the whole picture unchanged, not one tile.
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
        // Drawn at the origin, the third corner equals the tile size, so each quad covers one tile
        // and not the whole picture.
        EXPECT_EQ(q.corners[4], 20.0f);
        EXPECT_EQ(q.corners[5], 16.0f);
    }
}

TEST_F(PlatformImage, BadTileRequestsGiveMinusOneEverywhere) {
    std::string path = writePicture("small.png", 59, 16);
    ReportCapture reports;
    int h[4] = {5, 5, 5, 5};
    EXPECT_EQ(LoadImageTiles(path.c_str(), 3, 3, 1, 20, 16, h), -1);  // 60 wide needed
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h[i], -1);
    // A refusal sets only the `count` handles it was asked for to -1, so the fourth keeps its 5.
    EXPECT_EQ(h[3], 5);
    EXPECT_EQ(LoadImageTiles(path.c_str(), 4, 2, 1, 10, 16, h), -1);  // more tiles than places
    EXPECT_EQ(LoadImageTiles("./missing.png", 2, 2, 1, 10, 16, h), -1);
    EXPECT_EQ(h[0], -1);
    EXPECT_EQ(LoadImageTiles(path.c_str(), 2, 2, 1, 0, 16, h), -1);
    // 2 tiles of 29 need 58 of the 59 columns: spare columns at the right are allowed.
    EXPECT_EQ(LoadImageTiles(path.c_str(), 2, 2, 1, 29, 16, h), 0);  // 58 of 59 columns: fits
    EXPECT_EQ(LoadImageTiles(path.c_str(), 0, 2, 1, 29, 16, h), -1);
    // Five refusals give five lines in call order, each naming its own cause; the call that fits
    // adds none.
    EXPECT_EQ(reports.lines(),
              (std::vector<std::string>{
                  cannotLoad(path, "picture of 59x16 is too small for 3 tiles of 20x16 (they need 60x16)"),
                  cannotLoad(path, "4 tiles of 10x16 do not fit a grid of 2 by 1"),
                  cannotLoad("./missing.png", "No such file or directory"),
                  cannotLoad(path, "cannot cut 2 tiles of 0x16 in a grid of 2 by 1"),
                  cannotLoad(path, "no tiles asked for"),
              }));
}

TEST_F(PlatformImage, MissingAndCorruptPicturesGiveMinusOneAndSayWhy) {
    std::string good = writePicture("good.png", 4, 4);
    std::string bytes = read(good);
    writeBytes(dir_ / "truncated.png", bytes.substr(0, bytes.size() / 2));
    writeBytes(dir_ / "header.png", bytes.substr(0, 20));
    // The damaged copies all come from one good file and differ only in where they break, so each
    // report shows which part of the reading noticed it.
    std::string flipped = bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);  // inside the image data
    writeBytes(dir_ / "flipped.png", flipped);
    writeBytes(dir_ / "text.png", "not a picture at all");
    writeBytes(dir_ / "empty.png", "");
    // A folder named like a picture checks that opening a directory is reported in the system's
    // words, not as a bad picture.
    std::filesystem::create_directories(dir_ / "folder.png");
    // "": libpng's own words, whatever they are.
    const std::pair<std::string, std::string> cases[] = {
        {"./no/such.png", "No such file or directory"},
        {(dir_ / "folder.png").string(), "Is a directory"},
        {(dir_ / "header.png").string(), "file ends before its header does"},
        {(dir_ / "truncated.png").string(), "data ends before the picture's rows do"},
        {(dir_ / "flipped.png").string(), ""},
        {(dir_ / "text.png").string(), "not a PNG file"},
        {(dir_ / "empty.png").string(), "not a PNG file"},
    };
    for (const auto& [path, reason] : cases) {
        ReportCapture reports;
        EXPECT_EQ(LoadImageFile(path.c_str()), -1) << path;
        const std::vector<std::string> lines = reports.lines();
        // Each failed load must write exactly one line, whatever its cause.
        ASSERT_EQ(lines.size(), 1u) << path;
        if (reason.empty())
            EXPECT_EQ(lines[0].rfind(cannotLoad(path, ""), 0), 0u) << lines[0];
        else
            EXPECT_EQ(lines[0], cannotLoad(path, reason));
    }
    ReportCapture reports;
    EXPECT_EQ(LoadImageFile(nullptr), -1);
    EXPECT_GT(LoadImageFile(good.c_str()), 0);
    EXPECT_EQ(reports.text(), "") << "nothing to say about a good picture, nor about no path at all";
}

// A picture whose header claims a size it cannot be, or more rows than its
// data can hold, is refused from the header alone; a start-up scenario
// shows that no memory goes to it.
TEST_F(PlatformImage, PicturesClaimingTooMuchAreRefusedFromTheirHeader) {
    // The first three cases exceed 4096 on a side. The last three fit that bound but claim more
    // row data than the small crafted file can hold: 4096 rows of 4096 RGBA pixels, 4096 one-bit
    // rows of 513 bytes each with the filter byte, and 8 rows of 4096 RGB pixels.
    const struct {
        const char* name;
        std::uint32_t width, height;
        int depth, colourType;
        const char* reason;
    } cases[] = {
        {"huge.png", 16384, 16384, 8, 6, "picture of 16384x16384 is larger than 4096x4096"},
        {"wide.png", 4097, 1, 8, 6, "picture of 4097x1 is larger than 4096x4096"},
        {"tall.png", 1, 4097, 1, 0, "picture of 1x4097 is larger than 4096x4096"},
        {"rows.png", 4096, 4096, 8, 6, "data ends before the picture's rows do"},
        {"bits.png", 4096, 4096, 1, 0, "data ends before the picture's rows do"},  // 2 MB of rows in 70 bytes
        {"rows8.png", 4096, 8, 8, 2, "data ends before the picture's rows do"},
    };
    // wide.png would break both bounds, and its reason names the size, so the size bound is the
    // one checked first.
    for (const auto& c : cases) {
        const std::string path = writeClaim(c.name, c.width, c.height, c.depth, c.colourType);
        ReportCapture reports;
        EXPECT_EQ(LoadImageFile(path.c_str()), -1) << c.name;
        EXPECT_EQ(reports.lines(), std::vector<std::string>{cannotLoad(path, c.reason)});
    }
    // The same file claiming no more than it holds is a sound picture.
    const std::string sound = writeClaim("sound.png", 1, 1, 8, 6);
    EXPECT_GT(LoadImageFile(sound.c_str()), 0);
    // Within both bounds the header decides nothing: the data then fails.
    const std::string fits = writeClaim("fits.png", 4096, 1, 1, 0);
    ReportCapture reports;
    // 4096 one-bit pixels make a single 513-byte row, few enough for deflate to pack into a
    // handful of bytes. The header check therefore lets it through, and the failure comes from
    // reading, in libpng's words and without the size reason.
    EXPECT_EQ(LoadImageFile(fits.c_str()), -1);
    const std::vector<std::string> lines = reports.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(cannotLoad(fits, ""), 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find("larger than"), std::string::npos) << lines[0];
}

TEST_F(PlatformImage, ACutFileThatPassesTheSizeCheckStillFailsCleanly) {
    // Noise hardly compresses: two thirds of the file is far more than the
    // least data its rows could need, so only the reading finds the cut.
    platform::Pixels noise;
    noise.width = noise.height = 64;
    std::mt19937 random(5);
    // The fixed seed keeps the noise, and so the file size and the cut point, the same on every
    // run.
    for (int i = 0; i < 64 * 64; ++i) noise.argb.push_back(static_cast<std::uint32_t>(random()));
    const std::string whole = (dir_ / "noise.png").string();
    ASSERT_TRUE(platform::core::savePng(whole, noise));
    const std::string bytes = read(whole);
    // Multiplied by 1032, deflate's greatest ratio, the cut file's size is the most row data it
    // could hold. As long as that exceeds the 64*64*4 pixel bytes, the header check passes and
    // only the reading finds the cut.
    ASSERT_GT(bytes.size() * 2 / 3 * 1032, 64u * 64 * 4);
    writeBytes(dir_ / "cut.png", bytes.substr(0, bytes.size() * 2 / 3));
    const std::string cut = (dir_ / "cut.png").string();
    ReportCapture reports;
    EXPECT_GT(LoadImageFile(whole.c_str()), 0);
    EXPECT_EQ(LoadImageFile(cut.c_str()), -1);
    EXPECT_EQ(reports.lines(), std::vector<std::string>{cannotLoad(cut, "data ends before the picture's rows do")});
}

TEST_F(PlatformImage, TheRendererBoundsPicturesWhereItIsSmaller) {
    // The 64x32 limit is below the 4096 bound, so here the renderer's limit refuses, while a
    // picture of exactly 64x32 still loads.
    video_.limit = platform::TextureLimit{64, 32};
    withVideo();
    const std::string fits = writePicture("fits.png", 64, 32);
    const std::string wide = writePicture("wide.png", 65, 8);
    const std::string tall = writePicture("tall.png", 8, 33);
    ReportCapture reports;
    EXPECT_GT(LoadImageFile(fits.c_str()), 0);
    EXPECT_EQ(LoadImageFile(wide.c_str()), -1);
    EXPECT_EQ(LoadImageFile(tall.c_str()), -1);
    EXPECT_EQ(reports.lines(), (std::vector<std::string>{cannotLoad(wide, "picture of 65x8 is larger than 64x32"),
                                                         cannotLoad(tall, "picture of 8x33 is larger than 64x32")}));
    // Only the picture that fits reached createTexture; the refused ones made no texture.
    EXPECT_EQ(video_.textures.size(), 1u);
}

TEST_F(PlatformImage, PicturesGetTheSameHandlesWithAndWithoutVideo) {
    std::string path = writePicture("p.png", 8, 8);
    // Loaded with no video backend. After reset and withVideo the same file must get the same
    // handle, so handles do not depend on whether a texture is made.
    int without = LoadImageFile(path.c_str());
    reset();
    withVideo();
    EXPECT_EQ(LoadImageFile(path.c_str()), without);
}

TEST_F(PlatformImage, UnknownHandlesAreHarmless) {
    withVideo();
    // A font handle is a real handle of another kind, so the image, sound and file calls must
    // refuse it too; the text call is given -1 in its place, since there the font would be valid.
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
    // None of these draws may reach the renderer.
    EXPECT_TRUE(video_.quads.empty());
    EXPECT_TRUE(video_.texts.empty());
}

// ---- geometry ----------------------------------------------------------------------

class PlatformGeometry : public PlatformImage {
protected:
    void SetUp() override {
        PlatformImage::SetUp();
        withVideo();
        // Every geometry test draws this 20x10 picture, so each expected corner is its size moved,
        // mirrored or turned.
        image_ = LoadImageFile(writePicture("r.png", 20, 10).c_str());
        ASSERT_GT(image_, 0);
    }
    // Corners come in the picture's order: top-left, top-right, bottom-right, bottom-left. The
    // tolerance covers the rotation's sine and cosine.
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
    // Fractional positions are kept: 10.5 + 20 = 30.5 and 20.25 + 10 = 30.25. The last argument 1
    // gives a transparent quad and 0 an opaque one.
    expectCorners({10.5f, 20.25f, 30.5f, 20.25f, 30.5f, 30.25f, 10.5f, 30.25f});
    EXPECT_TRUE(video_.quads.back().transparent);
    DrawImageMirroredF(10.5f, 20.25f, image_, 0);
    // Mirroring swaps the left and right corners, so the picture's top-left lands on the right
    // edge.
    expectCorners({30.5f, 20.25f, 10.5f, 20.25f, 10.5f, 30.25f, 30.5f, 30.25f});
    EXPECT_FALSE(video_.quads.back().transparent);
    EXPECT_FALSE(video_.quads.back().mesh);
}

TEST_F(PlatformGeometry, RotationIsClockwiseOnScreenAndScalesAboutTheCentre) {
    DrawImageRotatedF(100.0f, 50.0f, 1.0, 0.0, image_, 1);
    // The rotated call is placed by its centre: at scale 1 the picture spans 90 to 110 across and
    // 45 to 55 down.
    expectCorners({90, 45, 110, 45, 110, 55, 90, 55});
    // A quarter turn clockwise: the picture's top edge now runs down its right side.
    DrawImageRotatedF(100.0f, 50.0f, 2.0, std::numbers::pi / 2, image_, 1);
    // At scale 2 the picture is 40x20 about (100, 50). A quarter turn with y growing downwards
    // takes the top-left offset (-20, -10) to (10, -20), that is (110, 30).
    expectCorners({110, 30, 110, 70, 90, 70, 90, 30});
    DrawImageRotatedF(100.0f, 50.0f, 1.0, std::numbers::pi, image_, 1);
    // Half a turn puts each corner where its opposite was.
    expectCorners({110, 55, 90, 55, 90, 45, 110, 45});
    EXPECT_FALSE(video_.quads.back().mesh);
}

TEST_F(PlatformGeometry, OnlyNonParallelogramQuadsAreMeshed) {
    // The sides from (0, 0) to (10, 2) and from (2, 10) to (12, 12) are equal and parallel. In the
    // trapezoid the top edge is 10 long and the bottom edge 6, so only it is flagged for the mesh.
    DrawImageOnQuad(0, 0, 10, 2, 12, 12, 2, 10, image_, 1);  // a parallelogram
    EXPECT_FALSE(video_.quads.back().mesh);
    expectCorners({0, 0, 10, 2, 12, 12, 2, 10});
    DrawImageOnQuad(0, 0, 10, 0, 8, 10, 2, 10, image_, 1);  // a trapezoid
    EXPECT_TRUE(video_.quads.back().mesh);
}

}  // namespace

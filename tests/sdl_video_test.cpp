// Pixels read back from the SDL video device on the offscreen driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"

namespace {

using platform::Pixels;
using platform::SdlText;
using platform::SdlVideo;
using platform::SrcRect;

// Channels are kept as ints so that EXPECT_NEAR can compare them with a tolerance.
struct Rgb {
    int r, g, b;
};

// Drops the alpha byte of an ARGB pixel; for example, 0x80C86432 gives (200, 100, 50).
Rgb rgbOf(std::uint32_t p) { return Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }

// A w by h picture of one ARGB colour. hasAlpha tells the device whether the top byte counts,
// which the transparency test depends on.
Pixels solid(int w, int h, std::uint32_t argb, bool hasAlpha) {
    Pixels p;
    p.width = w;
    p.height = h;
    p.hasAlpha = hasAlpha;
    p.argb.assign(std::size_t(w) * h, argb);
    return p;
}

// One video device serves the whole suite and is opened once in SetUpTestSuite. SetUp then
// restores no blend, nearest filtering, the full 960x720 clip and a cleared buffer, so every test
// starts from the same state.
class SdlVideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The offscreen driver under a window opened as the game opens it, so
        // presenting goes through the real path (back buffer to window).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The text engine is created first because the video device is built with a reference to
        // it.
        text_ = new SdlText;
        video_ = new SdlVideo(*text_);
        platform::WindowSpec shape;
        shape.titleUtf8 = "tolvi test";
        shape.offscreen = false;
        // If the window cannot open, video_ stays null and every test skips in SetUp instead of
        // failing.
        if (!video_->open(shape)) {
            delete video_;
            video_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        // video_ is deleted before text_, so the text engine it was built on outlives it.
        delete video_;
        video_ = nullptr;
        delete text_;
        text_ = nullptr;
    }
    void SetUp() override {
        if (!video_) GTEST_SKIP() << "the offscreen video driver cannot start here";
        // Earlier tests change blend and filter; a leftover Add blend or Bilinear filter would
        // shift every expected pixel.
        video_->setBlend(BlendKind::None, 255);
        video_->setFilter(FilterMode::Nearest);
        video_->setClip(0, 0, 960, 720);
        video_->clear();
    }

    SdlVideo& video() { return *video_; }
    // Tests call this without presenting, so it reads whatever has been drawn since the last
    // clear.
    Pixels frame() {
        Pixels out;
        EXPECT_TRUE(video_->readBackBuffer(out));
        return out;
    }
    // Rows are stored one after another, so the index is y * width + x, computed in size_t.
    static Rgb at(const Pixels& p, int x, int y) { return rgbOf(p.argb[std::size_t(y) * p.width + x]); }
    // Axis-aligned draw of a whole texture with its top-left at (x, y).
    void blit(int texture, int w, int h, float x, float y, bool transparent, float scale = 1.0f) {
        // Corners run clockwise from the top-left. For example, w 2, h 1 and scale 20 at (0, 0)
        // give a 40x20 quad.
        const float c[8] = {x, y, x + w * scale, y, x + w * scale, y + h * scale, x, y + h * scale};
        video_->drawQuad(texture, SrcRect{0, 0, w, h}, c, transparent, false);
    }

    static SdlText* text_;
    static SdlVideo* video_;
};

SdlText* SdlVideoTest::text_ = nullptr;
SdlVideo* SdlVideoTest::video_ = nullptr;

// The do/while(0) makes the macro a single statement. Each channel is checked on its own, so a
// failure names the channel.
#define EXPECT_RGB_NEAR(actual, er, eg, eb, tol)      \
    do {                                              \
        const Rgb got_ = (actual);                    \
        EXPECT_NEAR(got_.r, (er), (tol)) << "red";    \
        EXPECT_NEAR(got_.g, (eg), (tol)) << "green";  \
        EXPECT_NEAR(got_.b, (eb), (tol)) << "blue";   \
    } while (0)

TEST_F(SdlVideoTest, BlendFormulasOnPixels) {
    // The blend figures below are checked against the opengl renderer named here.
    EXPECT_EQ(video().rendererName(), "opengl");
    // Source (200, 100, 50) at alpha 128 over destination (40, 80, 120).
    const int src[3] = {200, 100, 50};
    const int dst[3] = {40, 80, 120};
    // Alpha 128 over the source colour (200, 100, 50).
    const int sprite = video().createTexture(solid(4, 4, 0x80C86432u, true));
    ASSERT_GE(sprite, 0);
    struct Case {
        BlendKind kind;
        int parameter;
    };
    // Each case gets its own 4x4 destination square, placed 8 pixels apart along the top row.
    const Case cases[] = {{BlendKind::None, 0},   {BlendKind::Alpha, 255}, {BlendKind::Alpha, 128},
                          {BlendKind::Alpha, 40}, {BlendKind::Add, 255},   {BlendKind::Add, 128},
                          {BlendKind::Add, 60}};
    int x = 0;
    for (const Case& c : cases) {
        // The destination is drawn with no blend, so it is exactly (40, 80, 120) before the case's
        // mode applies.
        video().setBlend(BlendKind::None, 255);
        video().drawRectangle(x, 0, x + 4, 4, 0x285078, true);
        video().setBlend(c.kind, c.parameter);
        blit(sprite, 4, 4, float(x), 0, true);
        x += 8;
    }
    const Pixels p = frame();
    x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " parameter " << c.parameter);
        // None honours the picture's alpha; the parameter only weighs the others.
        const double a = 128.0 / 255.0 * (c.kind == BlendKind::None ? 1.0 : c.parameter / 255.0);
        int expect[3];
        for (int i = 0; i < 3; ++i) {
            const double v = c.kind == BlendKind::Add ? dst[i] + src[i] * a : src[i] * a + dst[i] * (1.0 - a);
            // Add results are capped at 255 and all results rounded to nearest; the tolerance of 2
            // absorbs renderer rounding.
            expect[i] = int(std::min(255.0, v) + 0.5);
        }
        // Pixel (x + 1, 1) lies inside the case's square, away from its edges.
        EXPECT_RGB_NEAR(at(p, x + 1, 1), expect[0], expect[1], expect[2], 2);
        x += 8;
    }
}

TEST_F(SdlVideoTest, TransparentKeysBlackOnlyInPicturesWithoutAlpha) {
    // Left half black, right half red; no alpha channel.
    Pixels flat = solid(4, 2, 0xFF000000u, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) flat.argb[y * 4 + x] = 0xFFFF0000u;
    const int keyed = video().createTexture(flat);
    // A picture with alpha: half see-through blue.
    const int glass = video().createTexture(solid(4, 2, 0x400000FFu, true));
    ASSERT_GE(keyed, 0);
    ASSERT_GE(glass, 0);
    // The green background shows wherever nothing was drawn.
    video().drawRectangle(0, 0, 40, 10, 0x00FF00, true);
    // With transparent on, black pixels of a picture without alpha are skipped, so the green
    // stays; with it off (next line) black is drawn.
    blit(keyed, 4, 2, 0, 0, true);
    blit(keyed, 4, 2, 10, 0, false);
    // With transparent off, even a picture with alpha is drawn opaque: its 0x40 alpha is ignored
    // and the pixel comes out pure blue.
    blit(glass, 4, 2, 20, 0, false);
    const Pixels p = frame();
    EXPECT_RGB_NEAR(at(p, 0, 0), 0, 255, 0, 0);    // black left undrawn
    EXPECT_RGB_NEAR(at(p, 3, 1), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(at(p, 10, 0), 0, 0, 0, 0);     // transparent 0 covers it
    EXPECT_RGB_NEAR(at(p, 13, 1), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(at(p, 21, 1), 0, 0, 255, 0);   // alpha ignored
}

TEST_F(SdlVideoTest, QuadCornersPlaceThePicture) {
    // 2x2 picture: red green / blue white.
    Pixels pic = solid(2, 2, 0, false);
    pic.argb = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    const int tex = video().createTexture(pic);
    ASSERT_GE(tex, 0);
    // Upright, scaled to 20x20 at (0, 0).
    const float upright[8] = {0, 0, 20, 0, 20, 20, 0, 20};
    video().drawQuad(tex, SrcRect{0, 0, 2, 2}, upright, true, false);
    // Mirrored left to right at (30, 0).
    const float mirrored[8] = {50, 0, 30, 0, 30, 20, 50, 20};
    video().drawQuad(tex, SrcRect{0, 0, 2, 2}, mirrored, true, false);
    // Turned a quarter clockwise at (60, 0): the top edge runs down the right.
    const float turned[8] = {80, 0, 80, 20, 60, 20, 60, 0};
    video().drawQuad(tex, SrcRect{0, 0, 2, 2}, turned, true, false);
    const Pixels p = frame();
    EXPECT_RGB_NEAR(at(p, 5, 5), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(at(p, 15, 5), 0, 255, 0, 0);
    EXPECT_RGB_NEAR(at(p, 5, 15), 0, 0, 255, 0);
    EXPECT_RGB_NEAR(at(p, 35, 5), 0, 255, 0, 0);
    EXPECT_RGB_NEAR(at(p, 45, 5), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(at(p, 75, 5), 255, 0, 0, 0);   // top-left now top-right
    EXPECT_RGB_NEAR(at(p, 75, 15), 0, 255, 0, 0);  // top-right now bottom-right
    EXPECT_RGB_NEAR(at(p, 65, 5), 0, 0, 255, 0);
    // Exact edges of the upright copy.
    EXPECT_RGB_NEAR(at(p, 19, 19), 255, 255, 255, 0);
    EXPECT_RGB_NEAR(at(p, 20, 10), 0, 0, 0, 0);
    EXPECT_RGB_NEAR(at(p, 10, 20), 0, 0, 0, 0);
}

TEST_F(SdlVideoTest, TrapezoidMeshFollowsItsEdges) {
    // Left half red, right half green; drawn on a trapezoid wide at the top.
    Pixels pic = solid(2, 1, 0xFFFF0000u, false);
    pic.argb[1] = 0xFF00FF00u;
    const int tex = video().createTexture(pic);
    ASSERT_GE(tex, 0);
    // The top edge is 200 wide and the bottom 80; the final flag is set here, and the slanted
    // edges must be followed.
    const float quad[8] = {100, 100, 300, 100, 240, 200, 160, 200};
    video().drawQuad(tex, SrcRect{0, 0, 2, 1}, quad, true, true);
    const Pixels p = frame();
    EXPECT_RGB_NEAR(at(p, 105, 101), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(at(p, 295, 101), 0, 255, 0, 0);
    EXPECT_RGB_NEAR(at(p, 165, 198), 255, 0, 0, 0);
    EXPECT_RGB_NEAR(at(p, 235, 198), 0, 255, 0, 0);
    // At y 198 the left edge is near x 160, so x 150 must be empty.
    EXPECT_RGB_NEAR(at(p, 150, 198), 0, 0, 0, 0);  // outside the slanted edge
    EXPECT_RGB_NEAR(at(p, 250, 198), 0, 0, 0, 0);
}

TEST_F(SdlVideoTest, FilterModeChangesScaledPixels) {
    Pixels pic = solid(2, 1, 0xFF000000u, false);
    pic.argb[1] = 0xFFFFFFFFu;
    const int tex = video().createTexture(pic);
    ASSERT_GE(tex, 0);
    // Scale 20 turns the 2x1 picture into 40x20, so under Nearest black spans x 0 to 19 and white
    // spans x 20 to 39.
    blit(tex, 2, 1, 0, 0, false, 20.0f);
    video().setFilter(FilterMode::Bilinear);
    blit(tex, 2, 1, 0, 30, false, 20.0f);
    video().setFilter(FilterMode::Nearest);
    blit(tex, 2, 1, 0, 60, false, 20.0f);
    const Pixels p = frame();
    EXPECT_EQ(at(p, 19, 5).r, 0);
    EXPECT_EQ(at(p, 20, 5).r, 255);
    // Under Bilinear the column at the seam mixes black and white. Its red therefore lies strictly
    // between the two, and the 60 to 200 window leaves room for how the renderer samples.
    const int middle = at(p, 20, 35).r;
    EXPECT_GT(middle, 60);
    EXPECT_LT(middle, 200);
    EXPECT_EQ(at(p, 19, 65).r, 0);  // the filter goes back for later draws
}

TEST_F(SdlVideoTest, LineThicknessIsABandCentredOnTheLine) {
    // Horizontal lines of width 1, 3 and 6 at y 50, 100 and 150.
    video().drawLine(10, 50, 60, 50, 0xFFFFFF, 1);
    video().drawLine(10, 100, 60, 100, 0xFFFFFF, 3);
    video().drawLine(10, 150, 60, 150, 0xFFFFFF, 6);
    const Pixels p = frame();
    auto rows = [&](int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y) n += at(p, x, y).r > 128;
        return n;
    };
    EXPECT_EQ(rows(30, 40, 60), 1);
    EXPECT_EQ(at(p, 30, 50).r, 255);
    // A band of 3 centred on y 100 covers 99 to 101; a band of 6 has no middle row but still
    // covers 6 rows.
    EXPECT_EQ(rows(30, 90, 110), 3);
    EXPECT_EQ(at(p, 30, 99).r, 255);
    EXPECT_EQ(at(p, 30, 101).r, 255);
    EXPECT_EQ(rows(30, 140, 160), 6);
}

TEST_F(SdlVideoTest, RectanglesExcludeRightAndBottomEdges) {
    // Arguments are left, top, right, bottom with right and bottom excluded, so (10, 10, 20, 15)
    // lights x 10 to 19 and y 10 to 14.
    video().drawRectangle(10, 10, 20, 15, 0xFFFFFF, true);
    video().drawRectangle(30, 10, 40, 15, 0xFFFFFF, false);
    const Pixels p = frame();
    EXPECT_EQ(at(p, 10, 10).r, 255);
    EXPECT_EQ(at(p, 19, 14).r, 255);
    EXPECT_EQ(at(p, 20, 14).r, 0);
    EXPECT_EQ(at(p, 19, 15).r, 0);
    EXPECT_EQ(at(p, 30, 10).r, 255);
    EXPECT_EQ(at(p, 39, 14).r, 255);
    EXPECT_EQ(at(p, 40, 12).r, 0);
    EXPECT_EQ(at(p, 35, 15).r, 0);
    EXPECT_EQ(at(p, 35, 12).r, 0);  // outline only
}

TEST_F(SdlVideoTest, ClipAreaExcludesRightAndBottomEdgesAndSurvivesPresent) {
    // The clip uses the same edge rule as rectangles: (5, 5, 10, 10) lets through x and y 5 to 9.
    video().setClip(5, 5, 10, 10);
    video().drawRectangle(0, 0, 20, 20, 0xFFFFFF, true);
    video().setClip(0, 0, 960, 720);
    // This one-pixel rectangle lights only (100, 100), showing that the full clip is back in
    // force.
    video().drawRectangle(100, 100, 101, 101, 0xFFFFFF, true);
    const Pixels p = frame();
    EXPECT_EQ(at(p, 5, 5).r, 255);
    EXPECT_EQ(at(p, 9, 9).r, 255);
    EXPECT_EQ(at(p, 10, 9).r, 0);
    EXPECT_EQ(at(p, 9, 10).r, 0);
    EXPECT_EQ(at(p, 4, 7).r, 0);
    EXPECT_EQ(at(p, 100, 100).r, 255);

    // Clearing ignores the clip; presenting keeps it for later drawing.
    video().drawRectangle(0, 0, 30, 30, 0xFFFFFF, true);
    video().setClip(0, 0, 10, 10);
    video().clear();
    // Presents with an empty log.
    ASSERT_TRUE(video().present({}));
    video().drawRectangle(0, 0, 30, 30, 0xFFFFFF, true);
    const Pixels q = frame();
    EXPECT_EQ(at(q, 5, 5).r, 255);
    EXPECT_EQ(at(q, 20, 20).r, 0);

    // Resizing the window keeps the clip too, and the back buffer's size.
    video().clear();
    // Halves the window; pumpEvents lets the device take in the resize before more drawing.
    SDL_SetWindowSize(video().window(), 480, 360);
    EXPECT_TRUE(video().pumpEvents());
    video().drawRectangle(0, 0, 30, 30, 0xFFFFFF, true);
    ASSERT_TRUE(video().present({}));
    const Pixels r = frame();
    // The back buffer stays 960 wide whatever the window's size.
    EXPECT_EQ(r.width, 960);
    EXPECT_EQ(at(r, 5, 5).r, 255);
    EXPECT_EQ(at(r, 20, 20).r, 0);
    // Size, events and clip are put back because video_ is shared with the tests that follow.
    SDL_SetWindowSize(video().window(), 960, 720);
    video().pumpEvents();
    video().setClip(0, 0, 960, 720);
}

TEST_F(SdlVideoTest, TextIsDrawnAndCachedAndTheLogAtPresent) {
    const int font = text_->createFont("メイリオ", 24, 2, true, true);
    ASSERT_GE(font, 0);
    // Counts are taken relative to before, since earlier tests may already have filled the cache.
    const std::size_t before = video().cachedTexts();
    // Three draws with the same font, text and colours add one entry. Changing only the fill
    // colour below adds a second, so the fill colour is part of the cache key.
    for (int i = 0; i < 3; ++i) video().drawText(font, 10, 10, "汐灯 Test", 0xFFFFFF, 0xFF0000);
    EXPECT_EQ(video().cachedTexts(), before + 1);
    video().drawText(font, 10, 40, "汐灯 Test", 0x00FF00, 0xFF0000);
    EXPECT_EQ(video().cachedTexts(), before + 2);
    const Pixels p = frame();
    int white = 0, red = 0;
    // Scans the area the first line covers, counting near-white fill pixels and near-red outline
    // pixels.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 200; ++x) {
            const Rgb c = at(p, x, y);
            white += c.r > 200 && c.g > 200 && c.b > 200;
            red += c.r > 200 && c.g < 60 && c.b < 60;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 20);  // the outline

    // The on-screen log goes over the picture at present, in white.
    video().clear();
    ASSERT_TRUE(video().present({"log line"}));
    const Pixels q = frame();
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) lit += at(q, x, y).r > 128;
    EXPECT_GT(lit, 10);
}

TEST_F(SdlVideoTest, TextCacheStaysBoundedAndEvictionKeepsQueuedDraws) {
    const int font = text_->defaultFont();
    ASSERT_GE(font, 0);
    video().drawText(font, 0, 0, "first", 0xFFFFFF, 0);
    // Draws TextCacheLimit + 50 different strings, enough to push "first" out of the cache before
    // the frame is read.
    for (std::size_t i = 0; i < SdlVideo::TextCacheLimit + 50; ++i)
        video().drawText(font, 0, 300, std::to_string(i), 0x0000FF, 0);
    EXPECT_LE(video().cachedTexts(), SdlVideo::TextCacheLimit);
    // "first" was queued before its texture went: it still reaches the frame.
    const Pixels p = frame();
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) lit += at(p, x, y).r > 128;
    EXPECT_GT(lit, 10);
}

TEST_F(SdlVideoTest, BadTexturesAndHandlesAreRefused) {
    // An empty Pixels is refused with -1, as is data shorter than width * height (3 values instead
    // of 16).
    EXPECT_EQ(video().createTexture(Pixels{}), -1);
    Pixels shortData = solid(4, 4, 0xFFFFFFFFu, true);
    shortData.argb.resize(3);
    EXPECT_EQ(video().createTexture(shortData), -1);
    const float quad[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    // A negative id, an id far beyond any created, and a bad font id must all draw nothing, so
    // pixel (5, 5) stays black.
    video().drawQuad(-1, SrcRect{0, 0, 1, 1}, quad, true, false);
    video().drawQuad(1 << 20, SrcRect{0, 0, 1, 1}, quad, true, false);
    video().drawText(-1, 0, 0, "x", 0xFFFFFF, 0);
    EXPECT_EQ(at(frame(), 5, 5).r, 0);
}

}  // namespace

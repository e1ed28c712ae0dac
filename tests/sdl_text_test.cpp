// Fonts of the SDL text engine: faces, cell sizes, outline, missing fonts.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlText.h"

namespace {

using platform::SdlText;

// The test skips rather than fails when the proportional face does not resolve to a path
// containing "ipa" or "IPA". Only past that point are the proportional and gothic faces required
// to map to different files, and an unknown face required not to land on a DejaVu file.
TEST(SdlTextFaces, WindowsFacesMapToJapaneseFonts) {
    const std::string proportional = SdlText::fontFileFor("メイリオ");
    const std::string gothic = SdlText::fontFileFor("ＭＳ ゴシック");
    const std::string other = SdlText::fontFileFor("No Such Face");
    if (proportional.find("ipa") == std::string::npos && proportional.find("IPA") == std::string::npos)
        GTEST_SKIP() << "the IPA fonts are not installed: " << proportional;
    EXPECT_NE(proportional, gothic);
    EXPECT_EQ(other.find("DejaVu"), std::string::npos) << other;
}

// Each test builds a fresh SdlText, so font ids and the default font start over in every test.
class SdlTextTest : public ::testing::Test {
protected:
    SdlText text_;
};

TEST_F(SdlTextTest, SizeIsTheCellHeight) {
    // The size argument is the cell height, so at every size from 16 to 120 lineHeight must stay
    // within one pixel of it.
    for (int size : {16, 24, 30, 50, 80, 120}) {
        const int font = text_.createFont("メイリオ", size, 2, true, false);
        ASSERT_GE(font, 0) << size;
        EXPECT_NEAR(text_.lineHeight(font), size, 1) << size;
    }
}

TEST_F(SdlTextTest, DefaultFontIsASixteenPixelGothic) {
    const int font = text_.defaultFont();
    ASSERT_GE(font, 0);
    // A second call returns the same id, so the default font is made once and then reused.
    EXPECT_EQ(text_.defaultFont(), font);
    EXPECT_EQ(text_.measure(font, ""), 0);
    // Full-width characters of a fixed-pitch gothic are one cell wide each.
    EXPECT_EQ(text_.measure(font, "汐灯"), 32);
    // Fixed pitch: four half-width letters take exactly twice the width of two.
    EXPECT_EQ(text_.measure(font, "ABCD"), 2 * text_.measure(font, "AB"));
    // Not antialiased: every pixel is ink or nothing.
    SDL_Surface* s = text_.render(font, "Test 汐灯", 0xFFFFFF, 0);
    ASSERT_NE(s, nullptr);
    const auto* px = static_cast<const Uint32*>(s->pixels);
    int ink = 0;
    // Only the top byte (alpha) is read: each pixel must be 0 or 255, and more than 20 fully inked
    // pixels show that text was really drawn.
    for (int i = 0; i < s->w * s->h; ++i) {
        const Uint32 a = px[i] >> 24;
        EXPECT_TRUE(a == 0 || a == 255);
        ink += a == 255;
    }
    EXPECT_GT(ink, 20);
    SDL_FreeSurface(s);
}

TEST_F(SdlTextTest, OutlineGrowsThePictureByOnePixel) {
    const int plain = text_.createFont("メイリオ", 30, 2, true, false);
    const int edged = text_.createFont("メイリオ", 30, 2, true, true);
    ASSERT_GE(plain, 0);
    ASSERT_GE(edged, 0);
    SDL_Surface* a = text_.render(plain, "PAUSE", 0xFFFFFF, 0);
    SDL_Surface* b = text_.render(edged, "PAUSE", 0xFFFFFF, 0x0000FF);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The outline adds one pixel on every side, so a picture w by h becomes w + 2 by h + 2.
    EXPECT_EQ(b->w, a->w + 2);
    EXPECT_EQ(b->h, a->h + 2);
    int blue = 0;
    const auto* px = static_cast<const Uint32*>(b->pixels);
    // Counts nearly opaque pixels (alpha above 200) whose colour is exactly the outline blue; more
    // than 20 shows the outline colour was used.
    for (int i = 0; i < b->w * b->h; ++i) blue += (px[i] >> 24) > 200 && (px[i] & 0xFFFFFF) == 0x0000FF;
    EXPECT_GT(blue, 20);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

// Failures give -1 from the create calls, or 0 and nullptr from measure and render, and leave a
// message in lastFailure. That message names the path for a missing file and the size for a size
// below 1.
TEST_F(SdlTextTest, MissingFontsAndBadHandlesFailQuietly) {
    EXPECT_EQ(text_.createFontFromFile("/no/such/font.ttf", 16, false, true, false), -1);
    EXPECT_NE(text_.lastFailure().find("/no/such/font.ttf"), std::string::npos) << text_.lastFailure();
    EXPECT_EQ(text_.createFont("メイリオ", 0, 2, true, true), -1);
    EXPECT_EQ(text_.lastFailure(), "font size 0 is below 1");
    EXPECT_EQ(text_.measure(-1, "x"), 0);
    // 99 is an id never handed out, so it is treated like -1.
    EXPECT_EQ(text_.measure(99, "x"), 0);
    EXPECT_EQ(text_.render(-1, "x", 0, 0), nullptr);
    const int font = text_.createFont("ＭＳ ゴシック", 24, 2, true, true);
    ASSERT_GE(font, 0);
    // After closeAll the old id measures 0, while defaultFont still returns a usable id, so the
    // default is made again on demand.
    text_.closeAll();
    EXPECT_EQ(text_.measure(font, "x"), 0);  // closed ids stay dead
    EXPECT_GE(text_.defaultFont(), 0);       // and the default comes back
}

}  // namespace

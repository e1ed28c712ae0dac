// What the player loads, draws and plays, read from the platform trace.
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tests/player_support.h"
#include "tests/player_trace.h"

using namespace player_test;
using B = PadButton;
using Lines = std::vector<std::string>;

namespace {

// Writes numbers as the trace does, with %.9g, so expected lines compare as exact strings.
std::string g(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// Builds the trace line for one rotated draw, with its last argument fixed at 1.
std::string rotated(float x, float y, double scale, double angle, int image) {
    return "DrawImageRotatedF " + g(x) + " " + g(y) + " " + g(scale) + " " + g(angle) + " " +
           std::to_string(image) + " 1";
}

}  // namespace

class PlayerDrawTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Distinct handles, so the trace tells the pictures apart.
        p.hitboxImage = 11;
        p.shipImage = 12;
        p.shipSlowImage = 13;
        p.shotImage[0] = 14;
        p.shotImage[1] = 15;
        p.bombImage = 16;
        p.optionImage = 17;
        p.shotSound = 21;
        p.deathSound = 22;
        p.bombSound = 23;
        p.x = 300;
        p.y = 500;
        for (int i = 0; i < 3; ++i) {
            p.options[i].x = 280.5f + 20 * i;
            p.options[i].y = 540.25f;
        }
        // A negative count means no invincibility, so no flash blend lines appear in the
        // expectations.
        p.invincibleFrames = -1;
    }
};

// The expected order is the ship, the three options, then the active shots by slot, so slot 3
// comes before slot 9. The third PlayerShot field picks the picture: 1 selects shotImage[1] (15)
// and 0 selects shotImage[0] (14). Each shot is turned by its angle plus π/2.
TEST_F(PlayerDrawTest, ShipOptionsAndShotsInOrder) {
    p.shots[3] = PlayerShot{1, 14, 1, 100, 200, -std::numbers::pi_v<float> / 2, 20};
    p.shots[9] = PlayerShot{1, 14, 0, 120.5f, 210, 0.25f, 20};
    const Lines lines = traced([&] { p.draw(); });
    const Lines expected = {
        "SetFilterMode 1",
        rotated(300, 500, 1, 0, 12),
        rotated(280.5f, 540.25f, 1, 0, 17),
        rotated(300.5f, 540.25f, 1, 0, 17),
        rotated(320.5f, 540.25f, 1, 0, 17),
        rotated(100, 200, 1, -std::numbers::pi_v<float> / 2 + std::numbers::pi / 2, 15),
        rotated(120.5f, 210, 1, 0.25f + std::numbers::pi / 2, 14),
        "SetFilterMode 0",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(PlayerDrawTest, ShipFlashesOnTenFramesOfThirtyWhileInvincible) {
    // A flash is expected when the count is at least 0 and its remainder by 30 is below 10. For
    // example, 180 gives remainder 0 and flashes, while 419 gives 29 and does not. The flashing
    // ship is drawn between SetBlendMode 2 100 and SetBlendMode 0 0.
    const struct {
        int frames;
        bool flash;
    } cases[] = {{-1, false}, {0, true}, {9, true}, {10, false}, {29, false}, {30, true}, {180, true}, {419, false}};
    for (const auto& c : cases) {
        p.invincibleFrames = c.frames;
        const Lines lines = traced([&] { p.draw(); });
        ASSERT_GE(lines.size(), 3u);
        if (c.flash) {
            EXPECT_EQ(lines[1], "SetBlendMode 2 100") << c.frames;
            EXPECT_EQ(lines[2], rotated(300, 500, 1, 0, 12)) << c.frames;
            EXPECT_EQ(lines[3], "SetBlendMode 0 0") << c.frames;
        } else {
            EXPECT_EQ(lines[1], rotated(300, 500, 1, 0, 12)) << c.frames;
            EXPECT_TRUE(only(lines, "SetBlendMode").empty()) << c.frames;
        }
    }
}

// With Slow held the ship uses its slow picture, the active bomb adds the beam quad after the
// options, and the hit point comes last at scale 1.5. With the ship at 300,500, the quad's corners
// sit 300 to either side at the ship's y and 500 to either side at 1000 above.
TEST_F(PlayerDrawTest, SlowPictureBeamAndTurningHitPoint) {
    holdOnly({B::Slow});
    p.bombActive = 1;
    p.slowFrames = 20;
    const Lines lines = traced([&] { p.draw(); });
    const Lines expected = {
        "SetFilterMode 1",
        rotated(300, 500, 1, 0, 13),
        rotated(280.5f, 540.25f, 1, 0, 17),
        rotated(300.5f, 540.25f, 1, 0, 17),
        rotated(320.5f, 540.25f, 1, 0, 17),
        "DrawImageOnQuad 0 500 600 500 800 -500 -200 -500 16 1",
        rotated(300, 500, 1.5, 0.5, 11),
        "SetFilterMode 0",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(PlayerDrawTest, HitPointStandsStillOutsideABomb) {
    p.bombActive = 0;
    p.bombTimer = 0;
    p.invincibleFrames = -100;
    for (int i = 0; i < 10; ++i) step({B::Slow});
    const Lines lines = traced([&] { p.draw(); });
    // Ten slow frames outside a bomb still leave the hit point at angle 0. It is the line just
    // before the closing SetFilterMode 0.
    EXPECT_EQ(lines[lines.size() - 2], rotated(p.x, p.y, 1.5, 0, 11));
}

TEST_F(PlayerDrawTest, UpdateDrawsAndPlaysItsSounds) {
    // Set to 2 so that this single Decide step fires a volley and plays the shot sound once.
    p.shotFrames = 2;
    Lines lines = traced([&] { step({B::Decide}); });
    EXPECT_EQ(only(lines, "StartSound"), Lines{"StartSound 21 1 1"});
    // The volley is drawn in the same update, at the launch points.
    EXPECT_EQ(only(lines, "DrawImageRotatedF").size(), 1u + 3 + 7);

    // Cancel starts a bomb, which brings its sound 23 and one beam quad.
    lines = traced([&] { step({B::Cancel}); });
    EXPECT_EQ(only(lines, "StartSound"), Lines{"StartSound 23 1 1"});
    ASSERT_EQ(only(lines, "DrawImageOnQuad").size(), 1u);

    // The bomb and invincibility are cleared so that the Hit lands and plays the death sound.
    p.bombTimer = 0;
    p.bombActive = 0;
    p.invincibleFrames = -5;
    lines = traced([&] { step({}, Hit); });
    EXPECT_EQ(only(lines, "StartSound"), Lines{"StartSound 22 1 1"});
}

// Every slot is taken, so no shot can be stored, yet the volley sound is still expected.
TEST_F(PlayerDrawTest, FullStoreStillPlaysTheVolleySound) {
    for (int i = 0; i < Player::ShotCapacity; ++i) p.shots[i] = PlayerShot{1, 0, 0, 300, 300, 0, 0};
    p.shotFrames = 2;
    const Lines lines = traced([&] { step({B::Decide}); });
    EXPECT_EQ(only(lines, "StartSound"), Lines{"StartSound 21 1 1"});
}

TEST(PlayerInitTest, LoadsPicturesAndSoundsOnceInOrder) {
    // Player is built in zeroed raw storage without a constructor, so every value checked
    // afterwards comes from init.
    alignas(Player) unsigned char storage[sizeof(Player)] = {};
    Player& p = *reinterpret_cast<Player*>(storage);
    Lines lines = traced([&] { p.init(); });
    // Results after " ->" are handles and vary, so they are cut off before comparing.
    for (auto& l : lines) l = l.substr(0, l.find(" ->"));
    const Lines expectedStart = {
        "LoadImageFile \"./dat/img/char/atari.png\"",
        "LoadImageFile \"./dat/img/char/quelbo/tolvi0.png\"",
        "LoadImageFile \"./dat/img/char/quelbo/tolvi0.png\"",
        "LoadImageFile \"./dat/img/char/bl_00.png\"",
        "LoadImageFile \"./dat/img/char/bl_01.png\"",
        "LoadImageFile \"./dat/img/char/bom.png\"",
        "LoadImageFile \"./dat/img/char/dokuro.png\"",
        "LoadSound \"./dat/se/cshot.wav\" 3",
    };
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 8), expectedStart);
    // Each sound's volume line is checked only by its prefix.
    EXPECT_EQ(lines[8].rfind("SetSoundVolume 100 ", 0), 0u) << lines[8];
    EXPECT_EQ(lines[9], "LoadSound \"./dat/se/char_death.wav\" 3");
    EXPECT_EQ(lines[10].rfind("SetSoundVolume 200 ", 0), 0u) << lines[10];
    EXPECT_EQ(lines[11], "LoadSound \"./dat/se/maspa.mp3\" 3");
    EXPECT_EQ(lines[12].rfind("SetSoundVolume 200 ", 0), 0u) << lines[12];

    EXPECT_EQ(p.initialBombs, 3);
    EXPECT_EQ(p.x, 336);
    EXPECT_EQ(p.y, 540);
    for (const PlayerOption& o : p.options) EXPECT_EQ(o.radius, 50);
    EXPECT_EQ(p.findFreeShot(), 0);
    p.release();
}

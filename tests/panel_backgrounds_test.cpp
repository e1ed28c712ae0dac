// The battle background's picture cycle and transition, and the scrolling
// strip of the second background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Back01.h"
#include "battle/BackSpell.h"
#include "tests/player_trace.h"

using player_test::traced;
using Lines = std::vector<std::string>;

namespace {

// Runs signal 1 and then signal 0 until the transition is over.
void nextPicture(Back01& back) {
    // Signal 1 starts a transition onto the next picture. The loop then feeds signal 0 until
    // transitionTimer is back at -1, which happens on the call after timer 239.
    back.updateTransition(1);
    while (back.transitionTimer >= 0) back.updateTransition(0);
}

}  // namespace

TEST(Back01Test, RestsOnThePictureOfTheReset) {
    Back01 back;
    EXPECT_EQ(back.picture, -1);
    EXPECT_EQ(back.transitionTimer, -1);
    EXPECT_EQ(back.scale, 1.0);
    // 500 calls of signal 0 run well past the 239-call transition, yet the reset picture and timer
    // stay as they were.
    for (int i = 0; i < 500; ++i) back.updateTransition(0);
    EXPECT_EQ(back.picture, -1);
    EXPECT_EQ(back.transitionTimer, -1);
    for (const auto& pair : back.quads) {
        EXPECT_EQ(pair[0]->x, 0);
        EXPECT_EQ(pair[1]->x, 700);
        // A use_count of 1 means the array holds the only reference to each quad.
        EXPECT_EQ(pair[0].use_count(), 1);
    }
}

TEST(Back01Test, SixSignalsRunThroughTheCycle) {
    Back01 back;
    // After the reset picture -1, the cycle goes 0 to 3, then -2, and then back to -1. Only the
    // non-negative pictures index a quad pair, so only those are checked.
    const int expected[6] = {0, 1, 2, 3, -2, -1};
    for (int n = 0; n < 6; ++n) {
        nextPicture(back);
        EXPECT_EQ(back.picture, expected[n]) << n;
        if (expected[n] >= 0) {
            // A shown pair sits 14 to the left, and its second quad lies 700 further right: -14 +
            // 700 = 686.
            EXPECT_EQ(back.quads[expected[n]][0]->x, -14);
            EXPECT_EQ(back.quads[expected[n]][1]->x, 686);
            EXPECT_EQ(back.quads[expected[n]][1]->y, 0);
        }
    }
}

TEST(Back01Test, TransitionScaleAndLength) {
    Back01 back;
    back.updateTransition(1);
    // Signal 1 sets the timer to 1 at once, so the table's timers count from 1.
    EXPECT_EQ(back.transitionTimer, 1);
    struct Point {
        int timer;
        double scale;
    } points[] = {{1, 0}, {149, 0}, {150, 0}, {151, 1.0 / 60}, {180, 0.5}, {210, 1}, {239, 1}};
    int t = 1;
    for (const Point& pt : points) {
        while (t < pt.timer) {
            back.updateTransition(0);
            ++t;
        }
        EXPECT_EQ(back.transitionTimer, pt.timer);
        EXPECT_DOUBLE_EQ(back.scale, pt.scale) << pt.timer;
    }
    // The call after timer 239 ends the transition.
    back.updateTransition(0);
    EXPECT_EQ(back.transitionTimer, -1);
}

TEST(Back01Test, SignalOneDuringATransitionRestartsIt) {
    Back01 back;
    // One signal 1 and then 99 signal 0 calls leave the move onto picture 0 at timer 100, partway
    // through.
    for (int i = 0; i < 100; ++i) back.updateTransition(i == 0 ? 1 : 0);
    // A second signal 1 moves on to picture 1 and restarts the timer, without waiting for the
    // first transition to finish.
    back.updateTransition(1);
    EXPECT_EQ(back.picture, 1);
    EXPECT_EQ(back.transitionTimer, 1);
}

TEST(Back01Test, ResetSignalEndsATransition) {
    Back01 back;
    for (int i = 0; i < 200; ++i) back.updateTransition(i == 0 ? 1 : 0);
    // Signal -1 partway through drops straight back to picture -1 at full scale.
    back.updateTransition(-1);
    EXPECT_EQ(back.picture, -1);
    EXPECT_EQ(back.transitionTimer, -1);
    EXPECT_EQ(back.scale, 1.0);
}

TEST(BackSpellTest, TilesScrollAsAnEndlessStrip) {
    BackSpell back;
    // The tiles start 879 apart from y 0, at 0, 879, 1758 and 2637.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(back.quads[k]->y, 879.0f * k);

    back.quads[0]->y = -879;  // one step from -881
    // Each update moves a tile up by 2, as in 879 to 877. A tile that reaches -881 wraps 3516
    // lower, four tiles of 879: -881 + 3516 = 2635.
    EXPECT_TRUE(back.update());
    EXPECT_EQ(back.quads[0]->y, 2635);
    EXPECT_EQ(back.quads[1]->y, 877);

    BackSpell strip;
    for (int i = 0; i < 2000; ++i) strip.update();
    float lowest = strip.quads[0]->y;
    for (const auto& q : strip.quads) lowest = q->y < lowest ? q->y : lowest;
    // After 2000 updates no tile is above -879, so each tile wraps as soon as it passes that
    // point.
    EXPECT_GE(lowest, -879);
    // Spacing of 879 kept around the strip.
    for (int k = 0; k < 4; ++k) {
        const float gap = strip.quads[(k + 1) % 4]->y - strip.quads[k]->y;
        // Neighbours stay 879 apart, except across the wrap, where the next tile lies 879 - 3516 =
        // -2637 away.
        EXPECT_TRUE(gap == 879 || gap == 879 - 3516) << k << " " << gap;
    }
}

namespace {

// Distinct handles, so the trace tells the pictures apart.
void label(Back01& back) {
    // Handles 100–105 for image[] and 200–207 for the quads make each traced draw name its source.
    for (int i = 0; i < 6; ++i) back.image[i] = 100 + i;
    for (int n = 0; n < 4; ++n) {
        back.quads[n][0]->image = 200 + 2 * n;
        back.quads[n][1]->image = 201 + 2 * n;
    }
}

}  // namespace

TEST(Back01Test, LoadsTheOnePictureFourteenTimes) {
    // Constructing a Back01 is all that is traced here, and all 14 of its loads name the same
    // file.
    Lines lines = traced([] { Back01 back; });
    ASSERT_EQ(lines.size(), 14u);
    for (const auto& l : lines) EXPECT_EQ(l.rfind("LoadImageFile \"./dat/img/back/normal/heke.png\"", 0), 0u) << l;
}

TEST(Back01Test, RestingPictureDrawnOpaqueAtTheFieldCentre) {
    Back01 back;
    label(back);
    back.updateTransition(-1);
    // Signal -1 and then 0 leave the background resting on picture -1. That picture draws image[0]
    // (handle 100) at the field centre with scale 1.
    back.updateTransition(0);
    EXPECT_EQ(traced([&] { back.draw(); }),
              (Lines{"SetFilterMode 1", "DrawImageRotatedF 336 360 1 0 100 0", "SetFilterMode 0"}));
}

TEST(Back01Test, TransitionDrawsTheNewPictureAlone) {
    Back01 back;
    label(back);
    back.updateTransition(1);  // onto picture 0
    const struct {
        int timer;
        const char* scale;
    } points[] = {{1, "0"}, {150, "0"}, {180, "0.5"}, {210, "1"}, {239, "1"}};
    int t = 1;
    for (const auto& pt : points) {
        while (t < pt.timer) {
            back.updateTransition(0);
            ++t;
        }
        // While it is arriving, picture 0 draws as image[2] (handle 102), scaled by the current
        // transition scale.
        EXPECT_EQ(traced([&] { back.draw(); }),
                  (Lines{"SetFilterMode 1", std::string("DrawImageRotatedF 336 360 ") + pt.scale + " 0 102 0",
                         "SetFilterMode 0"}))
            << pt.timer;
    }
    back.updateTransition(0);
    // Once the transition ends, picture 0 draws its quad pair instead, handles 200 and 201, the
    // second one mirrored.
    EXPECT_EQ(traced([&] { back.draw(); }),
              (Lines{"SetFilterMode 1", "DrawImageF -14 0 200 0", "DrawImageMirroredF 686 0 201 0", "SetFilterMode 0"}));
}

TEST(Back01Test, PictureMinusTwoUsesTheSecondImage) {
    Back01 back;
    label(back);
    for (int n = 0; n < 5; ++n) {
        back.updateTransition(1);
        while (back.transitionTimer >= 0) back.updateTransition(0);
    }
    ASSERT_EQ(back.picture, -2);
    // Resting on picture -2 draws image[1] (handle 101).
    EXPECT_EQ(traced([&] { back.draw(); })[1], "DrawImageRotatedF 336 360 1 0 101 0");
    back.updateTransition(1);
    // Signal 1 from -2 heads back to -1. At timer 1 it draws image[0] with scale 0.
    EXPECT_EQ(traced([&] { back.draw(); })[1], "DrawImageRotatedF 336 360 0 0 100 0");
}

TEST(BackSpellTest, DrawsClippedLeftOfThePanel) {
    BackSpell back;
    for (int k = 0; k < 4; ++k) back.quads[k]->image = 300 + k;
    back.update();
    // After one update the tiles have moved up by 2. They are drawn clipped to the 672-wide field,
    // and the clip is then reset to the full 960 width.
    EXPECT_EQ(traced([&] { back.draw(); }),
              (Lines{"SetClipArea 0 0 672 720", "DrawImageF 0 -2 300 0", "DrawImageF 0 877 301 0",
                     "DrawImageF 0 1756 302 0", "DrawImageF 0 2635 303 0", "SetClipArea 0 0 960 720"}));
}

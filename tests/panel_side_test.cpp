// The side panel's drawing, read from the platform trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/SidePanel.h"
#include "tests/player_trace.h"

using player_test::only;
using player_test::traced;
using Lines = std::vector<std::string>;

namespace {

SidePanel panel() {
    // Handles 31 and 32 let draw run without init and show up by number in the trace.
    SidePanel p{};
    p.boardImage = 31;
    p.font = 32;
    return p;
}

}  // namespace

TEST(SidePanelTest, InitLoadsTheBoardThenTheFont) {
    SidePanel p{};
    // init loads the board image and then creates the font. Each traced line ends with the handle
    // returned after "->".
    Lines lines = traced([&] { p.init(); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("LoadImageFile \"./dat/img/board/20.png\" -> ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("CreateFontToHandle \"メイリオ\" 30 2 3 -1 -1 0 -1 -> ", 0), 0u) << lines[1];
}

TEST(SidePanelTest, DrawsEverythingInOrderAtBattleStart) {
    SidePanel p = panel();
    // The arguments are lives, bombs, graze and difficulty: three lives, three bombs, no graze and
    // difficulty 1.
    Lines lines = traced([&] { p.draw(3, 3, 0, 1); });
    // Colour values are traced too; leave them out of the order check.
    Lines draws;
    for (const auto& l : lines) {
        if (l.rfind("MakeColour", 0) != 0) draws.push_back(l);
    }
    // Lives draw as red dots on row 160 and bombs as blue dots on row 210, 20 apart from x 842.
    // Next come the graze text and the difficulty name, and then four lines frame the field from
    // 46,30 to 626,690.
    const Lines expected = {
        "DrawImage 672 0 31 0",
        "DrawTextWithFont 722 150 \"Player\" #ffffff 32 #000000",
        "DrawTextWithFont 722 200 \"Bomb\" #ffffff 32 #000000",
        "DrawTextDefault 842 160 \"●\" #e60a0a",
        "DrawTextDefault 862 160 \"●\" #e60a0a",
        "DrawTextDefault 882 160 \"●\" #e60a0a",
        "DrawTextDefault 842 210 \"●\" #0a0ae6",
        "DrawTextDefault 862 210 \"●\" #0a0ae6",
        "DrawTextDefault 882 210 \"●\" #0a0ae6",
        "DrawFormattedWithFont 722 250 #ffffff 32 \"Graze    0\"",
        "DrawTextWithFont 722 350 \"Normal\" #ffffff 32 #000000",
        "DrawLineSegment 46 30 626 30 #004080 1",
        "DrawLineSegment 46 30 46 690 #004080 1",
        "DrawLineSegment 626 30 626 690 #004080 1",
        "DrawLineSegment 46 690 626 690 #004080 1",
    };
    EXPECT_EQ(draws, expected);
}

TEST(SidePanelTest, DotsPerLifeAndBomb) {
    const struct {
        int lives, bombs;
        std::size_t red, blue;
    } cases[] = {{0, 0, 0, 0}, {-1, 3, 0, 3}, {1, 0, 1, 0}, {2, 5, 2, 5}};
    SidePanel p = panel();
    for (const auto& c : cases) {
        Lines dots = only(traced([&] { p.draw(c.lives, c.bombs, 0, 0); }), "DrawTextDefault");
        std::size_t red = 0, blue = 0;
        for (const auto& d : dots) {
            // The dots are told apart only by their row, 160 for lives and 210 for bombs.
            red += d.find(" 160 ") != std::string::npos;
            blue += d.find(" 210 ") != std::string::npos;
        }
        EXPECT_EQ(red, c.red) << c.lives;
        EXPECT_EQ(blue, c.blue) << c.bombs;
        // The labels stay whatever the counts.
        EXPECT_EQ(only(traced([&] { p.draw(c.lives, c.bombs, 0, 0); }), "DrawTextWithFont").size(), 3u);
    }
}

TEST(SidePanelTest, GrazePaddingAndDifficultyNames) {
    const struct {
        int graze;
        int difficulty;
        const char* text;
        const char* name;
    } cases[] = {
        {7, 0, "Graze    7", "Easy"},
        {999, 1, "Graze  999", "Normal"},
        {1000, 2, "Graze 1000", "Hard"},
        {10000, 3, "Graze 10000", "Lunatic"},
    };
    SidePanel p = panel();
    for (const auto& c : cases) {
        Lines lines = traced([&] { p.draw(3, 3, c.graze, c.difficulty); });
        // The graze number is right-aligned in four places after one space. So 7 gives "Graze
        // 7", while 10000 simply makes the text longer.
        EXPECT_EQ(only(lines, "DrawFormattedWithFont"),
                  Lines{std::string("DrawFormattedWithFont 722 250 #ffffff 32 \"") + c.text + "\""});
        // Difficulties 0 to 3 name Easy, Normal, Hard and Lunatic. The name is the last of the
        // three font texts.
        EXPECT_EQ(only(lines, "DrawTextWithFont").back(),
                  std::string("DrawTextWithFont 722 350 \"") + c.name + "\" #ffffff 32 #000000");
    }
}

// One Battle::draw on a small hand-made fight, read back through the
// platform trace and compared call by call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle_motion_fixture.h"
#include "platform/device.h"

using battle_motion_test::freshBattle;

namespace {

constexpr float Pi = 3.14159265358979323846f;

// The platform calls of one draw, without their frame numbers.
std::vector<std::string> traceDraw(Battle& b) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* sink = open_memstream(&text, &size);
    platform::setTraceSink(sink);
    b.draw();
    platform::setTraceSink(nullptr);
    std::fclose(sink);
    std::vector<std::string> lines;
    const char* p = text;
    // Splits the buffer at newlines; a last line with no newline is still kept.
    while (p && *p) {
        const char* end = std::strchr(p, '\n');
        std::string line(p, end ? end : p + std::strlen(p));
        p = end ? end + 1 : p + std::strlen(p);
        size_t space = line.find(' ');
        line = space == std::string::npos ? line : line.substr(space + 1);
        lines.push_back(line);
    }
    std::free(text);
    return lines;
}

// The format attribute lets the compiler check each fmt call's arguments against its format
// string.
std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string fmt(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // Output longer than 511 characters is cut off by vsnprintf.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// The expected text must match the trace's number text character for character; %.9g prints, for
// example, 3.14159274 for the float nearest π.
std::string rotated(float x, float y, double scale, double angle, int image) {
    return fmt("DrawImageRotatedF %.9g %.9g %.9g %.9g %d 1", x, y, scale, angle, image);
}

// Every colour request is expected as this white line, which comes before each text or bar call.
const std::string White = "MakeColour 255 255 255 -> #ffffff";

// The picture number encodes its row and column, for example row 24, column 3 gives 1243, so a
// wrong table lookup shows up in the trace.
int bulletPicture(int row, int column) { return 1000 + row * 10 + column; }

// A ghost boss in an even phase with every kind of record around it.
Battle& handMadeFight() {
    Battle& b = freshBattle();
    b.state = static_cast<int>(BattleState::Ghost);
    b.phase = 2;
    b.phaseTimer = 150;
    b.bossX = 300.5f;
    b.bossY = 140.25f;
    b.bossHp = 3333;
    b.bossMaxHp = 8000;
    b.timeLeft = 7;
    b.nameWidth = 120;
    std::strcpy(b.phaseName[2], "Test \"Sign\"");
    b.bossImage = 7;
    b.spellCircleImage = 8;
    b.indicatorImage = 9;
    b.shikigamiImage = 11;
    for (int r = 0; r < 26; ++r)
        for (int c = 0; c < 10; ++c) b.bulletImage[r][c] = bulletPicture(r, c);

    b.shikigami[0].state = 11;
    b.shikigami[0].x = 10.0f;
    b.shikigami[0].y = 20.0f;
    b.shikigami[0].angle = 0.5f;
    b.shikigami[1].state = 2;
    b.shikigami[1].x = 30.0f;
    b.shikigami[1].y = 40.0f;
    b.shikigami[3].state = 13;  // ones digit 3: not drawn

    Laser& l = b.lasers[4];
    l.state = 1;
    l.part = 1;
    l.colour = 3;
    l.rootX = 100.0f;
    l.rootY = 110.0f;
    // The quad's eight corner values are expected unchanged in DrawImageOnQuad.
    const float quad[8] = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f};
    std::memcpy(l.drawQuad, quad, sizeof quad);
    b.lasers[5] = l;
    b.lasers[5].state = 2;  // alive but not drawn

    auto put = [&](int slot, BulletState s, float x, float y, float angle, int kind, int colour) {
        EnemyBullet& e = b.bullets[slot];
        e.state = static_cast<int>(s);
        e.x = x;
        e.y = y;
        e.angle = angle;
        e.kind = kind;
        e.colour = colour;
    };
    put(0, BulletState::Normal, 200.0f, 300.0f, 0.0f, 0, 1);
    put(1, BulletState::Faint, 201.0f, 301.0f, 1.0f, 6, 2);
    put(5, BulletState::Lasting, 202.0f, 302.0f, -2.0f, 19, 7);
    put(6, BulletState::FaintLasting, 203.0f, 303.0f, 3.0f, 18, 8);
    b.bullets[7] = b.bullets[0];
    b.bullets[7].state = 5;  // unknown state: not drawn
    // The last slot is filled too, so the draw must scan to the end of the array.
    b.bullets[9999] = b.bullets[0];
    b.bullets[9999].x = 600.0f;
    return b;
}

TEST(BattleMotionDraw, WholeFightInOrder) {
    Battle& b = handMadeFight();
    const float t = 150.0f;
    // At t=150 the circle has scale 0.3 + 0.1·sin(1.5) and angle 150/90.
    const float pulse = static_cast<float>(std::sin(static_cast<double>(t / 100.0f)));
    // The expected order is: circle, then the boss with blend 2, shikigami, the laser root (row
    // 24) and quad (row 21), bullets with Faint ones under blend 1 64, then the bar, clock, name
    // at 626-120=506, and an indicator at 300.5 truncated to 300, minus 10.
    const std::vector<std::string> want = {
        "SetFilterMode 1",
        rotated(300.5f, 140.25f, 0.3 + 0.1 * pulse, t / 90.0f, 8),
        "SetBlendMode 2 100",
        rotated(300.5f, 140.25f, 1, 0, 7),
        "SetBlendMode 0 0",
        rotated(10.0f, 20.0f, 1, 0.5f + Pi / 2, 11),
        "SetBlendMode 2 100",
        rotated(30.0f, 40.0f, 1, Pi / 2, 11),
        "SetBlendMode 0 0",
        rotated(100.0f, 110.0f, 1, 0, bulletPicture(24, 3)),
        fmt("DrawImageOnQuad 1.5 2.5 3.5 4.5 5.5 6.5 7.5 8.5 %d 1", bulletPicture(21, 3)),
        rotated(200.0f, 300.0f, 1, Pi / 2, bulletPicture(0, 1)),
        "SetBlendMode 1 64",
        rotated(201.0f, 301.0f, 1, 1.0f + Pi / 2, bulletPicture(6, 2)),
        "SetBlendMode 0 0",
        rotated(202.0f, 302.0f, 1, -2.0f + Pi / 2, bulletPicture(19, 7)),
        "SetBlendMode 1 64",
        rotated(203.0f, 303.0f, 1, 3.0f + Pi / 2, bulletPicture(18, 8)),
        "SetBlendMode 0 0",
        rotated(600.0f, 300.0f, 1, Pi / 2, bulletPicture(0, 1)),
        // 3333 * 580 / 8000 = 241.6 -> 241
        White,
        "DrawRectangle 46 15 287 25 #ffffff 1",
        White,
        "DrawFormattedDefault 642 10 #ffffff \"  7\"",
        White,
        "DrawTextDefault 506 40 \"Test \\\"Sign\\\"\" #ffffff",
        "DrawImage 290 700 9 1",
        "SetFilterMode 0",
    };
    EXPECT_EQ(traceDraw(b), want);
}

struct FrameCase {
    const char* name;
    BattleState state;
    int phase;
    int phaseTimer;
    int bossHp, bossMaxHp;
    float bossX;
    std::vector<std::string> want;
};

TEST(BattleMotionDraw, BossCircleBarNameAndIndicatorByState) {
    // The indicator x is the boss x truncated and then shifted by -10: 336 gives 326, -99.75 gives
    // -109, and 5.5 gives -5. A full bar of 100/100 reaches 46+580=626, and an empty one stays at
    // 46.
    const FrameCase cases[] = {
        {"after reset: no bar, no name, -99 seconds",
         BattleState::Idle,
         0,
         -180,
         0,
         0,
         336.0f,
         {"SetFilterMode 1", rotated(336.0f, -300.0f, 1, 0, 7), White, "DrawFormattedDefault 642 10 #ffffff \"-99\"",
          "DrawImage 326 700 9 1", "SetFilterMode 0"}},
        {"active in an odd phase: plain boss, no circle, empty bar",
         BattleState::Active,
         3,
         0,
         0,
         500,
         -99.75f,
         {"SetFilterMode 1", rotated(-99.75f, -300.0f, 1, 0, 7), White, "DrawRectangle 46 15 46 25 #ffffff 1",
          White, "DrawFormattedDefault 642 10 #ffffff \"-99\"", White, "DrawTextDefault 626 40 \"\" #ffffff",
          "DrawImage -109 700 9 1", "SetFilterMode 0"}},
        {"hidden: only the indicator shows where the boss is",
         BattleState::Hidden,
         12,
         40,
         100,
         100,
         400.9f,
         {"SetFilterMode 1", White, "DrawRectangle 46 15 626 25 #ffffff 1", White, "DrawFormattedDefault 642 10 #ffffff \"-99\"",
          White, "DrawTextDefault 626 40 \"\" #ffffff", "DrawImage 390 700 9 1", "SetFilterMode 0"}},
        {"cleared: no boss and no circle; the marker truncates before it shifts",
         BattleState::Cleared,
         14,
         -1,
         0,
         0,
         5.5f,
         {"SetFilterMode 1", White, "DrawFormattedDefault 642 10 #ffffff \"-99\"", "DrawImage -5 700 9 1",
          "SetFilterMode 0"}},
    };
    for (const FrameCase& c : cases) {
        Battle& b = freshBattle();
        b.state = static_cast<int>(c.state);
        b.phase = c.phase;
        b.phaseTimer = c.phaseTimer;
        b.bossHp = c.bossHp;
        b.bossMaxHp = c.bossMaxHp;
        b.bossX = c.bossX;
        // The clock is printed as "-99" in every case.
        b.timeLeft = -99;
        b.nameWidth = 0;
        // An empty name with zero width is drawn at x 626 as "".
        b.phaseName[c.phase][0] = '\0';
        b.bossImage = 7;
        b.indicatorImage = 9;
        EXPECT_EQ(traceDraw(b), c.want) << c.name;
    }
}

}  // namespace

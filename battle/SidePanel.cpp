// The panel right of the play field, and the thin frame around the field.
#include "battle/SidePanel.h"

#include "platform/platform.h"

namespace {

// By Difficulty; without the blanks the difficulty menu pads its items with.
const char* const DifficultyNames[4] = {"Easy", "Normal", "Hard", "Lunatic"};

}  // namespace

void SidePanel::init() {
    boardImage = LoadImageFile("./dat/img/board/20.png");
    font = CreateFontToHandle("\x83\x81\x83\x43\x83\x8a\x83\x49", 30, 2,  // メイリオ
                              FontStyle::Outline | FontStyle::Antialiased, -1, -1, 0, -1);
}

void SidePanel::draw(int lives, int bombs, int graze, int difficulty) {
    const unsigned int white = MakeColour(255, 255, 255);

    DrawImage(672, 0, boardImage, 0);
    DrawTextWithFont(722, 150, "Player", white, font);
    DrawTextWithFont(722, 200, "Bomb", white, font);
    for (int i = 0; i < lives; ++i) DrawTextDefault(842 + 20 * i, 160, "\x81\x9c", MakeColour(230, 10, 10));  // ●
    for (int i = 0; i < bombs; ++i) DrawTextDefault(842 + 20 * i, 210, "\x81\x9c", MakeColour(10, 10, 230));  // ●
    DrawFormattedWithFont(722, 250, white, font, "Graze %4d", graze);
    DrawTextWithFont(722, 350, DifficultyNames[difficulty], white, font);

    // The field's frame goes on last, over anything on its edges.
    const unsigned int frame = MakeColour(0, 64, 128);
    DrawLineSegment(46, 30, 626, 30, frame, 1);
    DrawLineSegment(46, 30, 46, 690, frame, 1);
    DrawLineSegment(626, 30, 626, 690, frame, 1);
    DrawLineSegment(46, 690, 626, 690, frame, 1);
}

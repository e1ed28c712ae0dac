#include "shell/Talk.h"

#include <cstring>

#include "platform/platform.h"
#include "shell/Keyboard.h"
#include "shell/Pad.h"

namespace {

constexpr int LeftCtrl = 29;

struct ModeLook {
    bool dimmedIsLeft;  // which portrait is dimmed; the other one speaks
    bool rightIsB;      // the right portrait is faceRightB (else faceRightA)
    int red, green, blue;
};

// Modes 1..4. A reddish line belongs to the speaker on the right, a bluish
// line to the one on the left; the one who is silent is dimmed.
constexpr ModeLook Looks[4] = {
    {true, false, 255, 100, 100},
    {false, false, 100, 100, 255},
    {true, true, 255, 100, 100},
    {false, true, 100, 100, 255},
};

constexpr int LeftX = -54;
constexpr int RightX = 286;
constexpr int FaceY = 200;

}  // namespace

void Talk::init() {
    mode = -1;
    std::memset(text, 0, sizeof text);
    font = CreateFontToHandle("\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e", 24, 2,  // ＭＳ ゴシック
                              FontStyle::Outline | FontStyle::Antialiased, -1, -1, 0, -1);
    faceLeft = LoadImageFile("./dat/img/char/face/tolvi.png");
    faceRightA = LoadImageFile("./dat/img/char/face/tolvi.png");
    faceRightB = LoadImageFile("./dat/img/char/face/pelka.png");
}

void Talk::begin(int difficulty) {
    state = static_cast<int>(TalkState::Opening);
    mode = 10;  // shows nothing until the first line is read

    const char* winPath = "./dat/text/win.txt";
    if (difficulty == 0) winPath = "./dat/text/win_E.txt";
    if (difficulty == 3) winPath = "./dat/text/win_L.txt";

    introFile = OpenReadFile("./dat/text/tolvi.txt");
    winFile = OpenReadFile(winPath);
    loseFile = OpenReadFile("./dat/text/lose.txt");
    if (introFile == 0 || winFile == 0 || loseFile == 0) {
        state = static_cast<int>(TalkState::Finished);
    }
}

void Talk::readLine(int file) {
    if (ScanFileFormatted(file, "%d,%d,", &mode, &number) < 0) {
        // The file ran out before its end line. Rather than leave the battle
        // or the closing scene waiting for a line that never comes, take the
        // end of the file as the end line. -1 is the one end mode that lets a
        // closing dialogue still run after the opening has ended this way.
        mode = -1;
        return;
    }
    readText(file);
}

// The rest of the line is the text, at most 98 bytes. A longer line is cut
// there and the remainder thrown away, so that the next dialogue line is read
// from the start of the next text line and not from the tail of this one.
//
// A read that stops short of its buffer has reached the end of the line and
// consumed it; one that fills the buffer leaves the line end unread, so the
// rest is dropped piece by piece until a short piece (perhaps an empty one)
// ends the line, whatever its length.
void Talk::readText(int file) {
    char line[1024];
    constexpr int Full = static_cast<int>(sizeof line) - 1;
    int got = ReadFileLine(line, static_cast<int>(sizeof line), file);
    if (got < 0) return;  // at the end of the file the last text stays
    const int kept = got < MaxTextBytes ? got : MaxTextBytes;
    std::memcpy(text, line, static_cast<std::size_t>(kept));
    text[kept] = '\0';
    while (got == Full) got = ReadFileLine(line, static_cast<int>(sizeof line), file);
}

bool Talk::advanceWanted() const {
    return Pad::instance().justPressed(PadButton::Decide) || Keyboard::instance().pressedFrames[LeftCtrl] % 5 == 1;
}

void Talk::updateOpening() {
    if (advanceWanted()) readLine(introFile);
    if (mode < 0) state = static_cast<int>(TalkState::OpeningOver);
    draw();
}

void Talk::updateClosing(int file) {
    if (mode == -1) mode = 0;  // takes back the end line of the opening dialogue
    if (advanceWanted()) readLine(file);
    if (mode < 0) state = static_cast<int>(TalkState::Finished);
    draw();
}

void Talk::draw() {
    if (mode < 1 || mode > 4) return;
    const ModeLook& look = Looks[mode - 1];
    const int right = look.rightIsB ? faceRightB : faceRightA;
    const int dimmed = look.dimmedIsLeft ? faceLeft : right;
    const int bright = look.dimmedIsLeft ? right : faceLeft;
    const int dimmedX = look.dimmedIsLeft ? LeftX : RightX;
    const int brightX = look.dimmedIsLeft ? RightX : LeftX;

    SetBlendMode(BlendKind::Alpha, 128);
    DrawImage(dimmedX, FaceY, dimmed, 1);
    SetBlendMode(BlendKind::None, 0);
    DrawImage(brightX, FaceY, bright, 1);
    // The text is drawn as it stands, never as a format.
    DrawTextWithFont(50, 600, text, MakeColour(look.red, look.green, look.blue), font, 0);
}

void Talk::closeFiles() {
    // Handles are cleared once closed, so that a second return to the menu
    // without a new set-up never closes a handle twice.
    if (introFile != 0) ReleaseHandle(introFile);
    if (winFile != 0) ReleaseHandle(winFile);
    if (loseFile != 0) ReleaseHandle(loseFile);
    introFile = 0;
    winFile = 0;
    loseFile = 0;
}

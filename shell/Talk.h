// The opening and closing dialogues of a battle: two portraits and one line of
// text, advanced by Decide or by holding left Ctrl.
#pragma once

#include "shell/TalkState.h"

// No constructor of its own: it lives in the Game's zero-filled storage and
// Game::Game calls init() to set the build-time values and load its pictures.
class Talk {
public:
    static constexpr int TextSize = 100;
    static constexpr int MaxTextBytes = 98;

    int introFile;
    int winFile;
    int loseFile;
    int state;  // TalkState
    int font;
    int faceLeft;
    int faceRightA;
    int faceRightB;
    int mode;    // 1..4 shown, negative ends the dialogue, anything else shows nothing
    int number;  // read and not used
    char text[TextSize];

    void init();

    // Arms the opening dialogue and opens the three files of this battle.
    void begin(int difficulty);
    // Reads the next dialogue line of a file into mode, number and text.
    void readLine(int file);
    void updateOpening();
    void updateClosing(int file);
    void draw();
    void closeFiles();

private:
    bool advanceWanted() const;
    void readText(int file);
};

#pragma once

// The panel right of the play field: lives, bombs, graze, difficulty.
class SidePanel {
public:
    int boardImage;
    int font;

    // Loads the board and creates the font (called once by Game::Game).
    void init();
    void draw(int lives, int bombs, int graze, int difficulty);
};

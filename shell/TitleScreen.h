// The title's font and picture; lives only while the title is shown.
#pragma once

class TitleScreen {
public:
    int font;
    int image;

    TitleScreen();
};

// A scrolling background of four tiles; built and destroyed with the game,
// never shown.
#pragma once

#include <memory>

#include "battle/AbstractBack.h"

class BackSpell : public AbstractBack {
public:
    struct Quadrangle {
        int image;
        float x, y;
        Quadrangle(int image, float x, float y) : image(image), x(x), y(y) {}
    };

    std::shared_ptr<Quadrangle> quads[4];

    BackSpell();
    ~BackSpell() override;
    bool update() override;
    void draw() override;
};

// The battle background: a resting picture and transitions between pairs of
// tiles, driven by Battle::backgroundEvent.
#pragma once

#include <memory>

#include "battle/AbstractBack.h"

class Back01 : public AbstractBack {
public:
    struct Quadrangle {
        int image;
        float x, y;
        Quadrangle(int image, float x, float y) : image(image), x(x), y(y) {}
    };

    double scale;
    int image[6];
    std::shared_ptr<Quadrangle> quads[4][2];
    int picture;
    int transitionTimer;

    Back01();
    ~Back01() override;
    bool update() override;
    void updateTransition(int event);
    void draw() override;
};

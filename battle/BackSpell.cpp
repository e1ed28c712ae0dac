// An endless strip of four tiles scrolling up 2 pixels a frame, clipped to
// the field and the margin left of the side panel.
#include "battle/BackSpell.h"

#include "platform/platform.h"

namespace {

constexpr float TileHeight = 879.0f;
constexpr float StripHeight = 4 * TileHeight;

}  // namespace

BackSpell::BackSpell() {
    for (int k = 0; k < 4; ++k) {
        const char* path = k % 2 == 0 ? "./dat/img/back/01spell/00.png" : "./dat/img/back/01spell/01.png";
        quads[k] = std::make_shared<Quadrangle>(LoadImageFile(path), 0.0f, TileHeight * k);
    }
}

BackSpell::~BackSpell() = default;

bool BackSpell::update() {
    for (auto& q : quads) {
        q->y -= 2.0f;
        if (q->y < -TileHeight) q->y += StripHeight;
    }
    return true;
}

void BackSpell::draw() {
    SetClipArea(0, 0, 672, 720);
    for (const auto& q : quads) DrawImageF(q->x, q->y, q->image, 0);
    SetClipArea(0, 0, 960, 720);
}

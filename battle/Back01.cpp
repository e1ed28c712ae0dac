// The battle background. At rest it shows one picture centred on the field;
// signal 1 starts a 240-frame transition onto the next picture of the cycle
// -1, 0, 1, 2, 3, -2, where 0..3 are pairs of tiles (the second mirrored).
#include "battle/Back01.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

const char* const Picture = "./dat/img/back/normal/heke.png";
constexpr int TransitionFrames = 240;
constexpr int GrowFrom = 150;  // the new picture shows from here on
constexpr int GrowFrames = 60;

}  // namespace

// picture -1 is the resting picture and transitionTimer -1 means no transition; all six image
// slots load the same file.
Back01::Back01() : scale(1.0), image{}, picture(-1), transitionTimer(-1) {
    for (int& handle : image) handle = LoadImageFile(Picture);
    for (auto& pair : quads) {
        pair[0] = std::make_shared<Quadrangle>(LoadImageFile(Picture), 0.0f, 0.0f);
        // The second tile of each pair sits 700 pixels right and is drawn mirrored.
        pair[1] = std::make_shared<Quadrangle>(LoadImageFile(Picture), 700.0f, 0.0f);
    }
}

Back01::~Back01() = default;

bool Back01::update() { return true; }

void Back01::updateTransition(int event) {
    // Event 1 steps through -1, 0, 1, 2, 3, -2 and back to -1. Entering a pair 0..3 puts its tiles
    // back at x -14 and 686.
    if (event == 1) {
        transitionTimer = 0;
        if (picture == -2) {
            picture = -1;
        } else if (picture >= 3) {
            picture = -2;
        } else {
            ++picture;
            quads[picture][0]->x = -14.0f;
            quads[picture][1]->x = 686.0f;
        }
    } else if (event == -1) {
        // Event -1 cancels any transition and returns to the resting picture at full scale.
        transitionTimer = -1;
        scale = 1.0;
        picture = -1;
    }

    // Counts up to 240 frames. Up to frame 149 the picture is hidden; from 150 it grows linearly,
    // e.g. 0.5 at frame 180 and full size at 210.
    if (transitionTimer >= 0) {
        ++transitionTimer;
        if (transitionTimer == TransitionFrames) {
            transitionTimer = -1;
        } else if (transitionTimer < GrowFrom) {
            scale = 0.0;
        } else {
            scale = std::min((transitionTimer - GrowFrom) / static_cast<double>(GrowFrames), 1.0);
        }
    }
}

void Back01::draw() {
    SetFilterMode(FilterMode::Bilinear);
    if (transitionTimer >= 0) {
        // During a transition the new picture is drawn scaled about (336, 360); pairs use image
        // slots 2..5.
        const int shown = picture >= 0 ? image[2 + picture] : picture == -2 ? image[1] : image[0];
        DrawImageRotatedF(336, 360, scale, 0, shown, 0);
    } else if (picture >= 0) {
        const Quadrangle& first = *quads[picture][0];
        const Quadrangle& second = *quads[picture][1];
        DrawImageF(first.x, first.y, first.image, 0);
        DrawImageMirroredF(second.x, second.y, second.image, 0);
    } else {
        DrawImageRotatedF(336, 360, 1, 0, picture == -2 ? image[1] : image[0], 0);
    }
    // Restores nearest filtering for whatever draws next.
    SetFilterMode(FilterMode::Nearest);
}

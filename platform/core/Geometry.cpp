/*
 * Computes where the four corners of a drawn picture land, as eight floats in top-left, top-right,
 * bottom-right, bottom-left order, for upright, mirrored and scaled-and-rotated placement.
 * needsMesh then tells from any such set of corners whether two triangles suffice.
 */
#include "platform/core/Geometry.h"

#include <cmath>

namespace platform::core {

void uprightCorners(float x, float y, int width, int height, float c[8]) {
    const float right = x + static_cast<float>(width);
    const float bottom = y + static_cast<float>(height);
    c[0] = x;     c[1] = y;
    c[2] = right; c[3] = y;
    c[4] = right; c[5] = bottom;
    c[6] = x;     c[7] = bottom;
}

// Only left and right x swap: with x=10 and width=4 the picture's top-left corner lands at 14 and
// its top-right at 10.
void mirroredCorners(float x, float y, int width, int height, float c[8]) {
    const float right = x + static_cast<float>(width);
    const float bottom = y + static_cast<float>(height);
    c[0] = right; c[1] = y;
    c[2] = x;     c[3] = y;
    c[4] = x;     c[5] = bottom;
    c[6] = right; c[7] = bottom;
}

void rotatedCorners(float cx, float cy, double scale, double angle, int width, int height, float c[8]) {
    const double hw = width * scale * 0.5;
    const double hh = height * scale * 0.5;
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    const double dx[4] = {-hw, hw, hw, -hw};
    const double dy[4] = {-hh, -hh, hh, hh};
    for (int k = 0; k < 4; ++k) {
        // y grows downwards, so this standard rotation turns clockwise on screen.
        c[2 * k] = static_cast<float>(cx + (dx[k] * cs - dy[k] * sn));
        // With width 4, height 2, scale 1 and angle 0, corner 0 is at (cx-2, cy-1); at angle π/2
        // it moves to (cx+1, cy-2).
        c[2 * k + 1] = static_cast<float>(cy + (dx[k] * sn + dy[k] * cs));
    }
}

bool needsMesh(const float c[8]) {
    // In a parallelogram the diagonals share their midpoint.
    const double ex = (static_cast<double>(c[0]) + c[4]) - (static_cast<double>(c[2]) + c[6]);
    const double ey = (static_cast<double>(c[1]) + c[5]) - (static_cast<double>(c[3]) + c[7]);
    // The small tolerance absorbs float rounding, so a rotated rectangle still counts as a
    // parallelogram.
    return std::fabs(ex) > 1e-3 || std::fabs(ey) > 1e-3;
}

}  // namespace platform::core

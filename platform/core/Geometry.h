// Where the corners of a drawn picture land (top-left, top-right,
// bottom-right, bottom-left of the picture, as x1,y1,...,x4,y4).
#pragma once

namespace platform::core {

void uprightCorners(float x, float y, int width, int height, float corners[8]);
// The picture turned left to right inside the same rectangle.
void mirroredCorners(float x, float y, int width, int height, float corners[8]);
// Scaled about its centre and turned by `angle` radians, clockwise on a
// screen whose y axis points down.
void rotatedCorners(float cx, float cy, double scale, double angle, int width, int height, float corners[8]);
// True when the four points do not form a parallelogram (then the picture
// is drawn as a bilinear mesh rather than two triangles).
bool needsMesh(const float corners[8]);

}  // namespace platform::core

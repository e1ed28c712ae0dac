// Laser beams: the drawn and harmful quads, the sweep, and the age.
#include <cmath>

#include "battle/Battle.h"

namespace {

constexpr float Pi = 3.14159265358979323846f;

inline float fcos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
inline float fsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

// Both quads from the root, angle and width as they stand. nearShare is how
// much of the length the harmful area leaves out at the root end; the far
// end is the same for both movers.
void buildQuads(Laser& l, float nearShare) {
    float a = l.angle;
    float ux = fcos(a), uy = fsin(a);
    float plusX = fcos(a + Pi / 2), plusY = fsin(a + Pi / 2);
    float minusX = fcos(a - Pi / 2), minusY = fsin(a - Pi / 2);
    float h = l.halfWidth;
    float len = l.length;
    float s = l.solidity;
    float rx = l.rootX, ry = l.rootY;

    float* d = l.drawQuad;
    d[0] = rx + h * plusX;
    d[1] = ry + h * plusY;
    d[2] = rx + h * minusX;
    d[3] = ry + h * minusY;
    d[4] = rx + h * minusX + len * ux;
    d[5] = ry + h * minusY + len * uy;
    d[6] = rx + h * plusX + len * ux;
    d[7] = ry + h * plusY + len * uy;

    // The harmful core is narrower than the glow and stops short of both ends.
    float farShare = s + (1.0f - s) * 5.0f / 6.0f;
    float hs = h * s;
    float nearLen = len * nearShare;
    float farLen = len * farShare;
    float* q = l.hitQuad;
    q[0] = rx + hs * plusX + nearLen * ux;
    q[1] = ry + hs * plusY + nearLen * uy;
    q[2] = rx + hs * minusX + nearLen * ux;
    q[3] = ry + hs * minusY + nearLen * uy;
    q[4] = rx + hs * minusX + farLen * ux;
    q[5] = ry + hs * minusY + farLen * uy;
    q[6] = rx + hs * plusX + farLen * ux;
    q[7] = ry + hs * plusY + farLen * uy;
}

// Sets the angle (and with `sweeping` the root) for turn k, ends the sweep
// once its time is up, and ages the laser. The turn computed here shows in
// the quads of the next update.
void applySweep(Laser& l, float k) {
    if (l.sweepFrames != 0.0f) l.angle = l.sweepStart + k;
    if (l.sweeping == 1) {
        float dx = l.baseX - l.pivotX;
        float dy = l.baseY - l.pivotY;
        float c = fcos(k), s = fsin(k);
        l.rootX = l.pivotX + dx * c - dy * s;
        l.rootY = l.pivotY + dy * c + dx * s;
    }
    if (static_cast<float>(l.age) > l.sweepFrames) {
        l.sweepFrames = 0.0f;
        l.sweeping = 0;
    }
    l.age += 1;
}

}  // namespace

void Battle::updateLasers() {
    for (int i = 0; i < LaserCapacity; ++i) {
        Laser& l = lasers[i];
        if (l.state <= 0) continue;
        buildQuads(l, (1.0f - l.solidity) / 10.0f);
        // Only evaluated into the angle while a sweep runs, so T = 0 is harmless.
        float age = static_cast<float>(l.age);
        float k = age * (l.sweepTotal / l.sweepFrames);
        applySweep(l, k);
    }
}

void Battle::updateLasersEased() {
    for (int i = 0; i < LaserCapacity; ++i) {
        Laser& l = lasers[i];
        if (l.state <= 0) continue;
        buildQuads(l, (1.0f - l.solidity) / 6.0f);
        // Ease-out: full speed at the start, zero rate when the age reaches T.
        float age = static_cast<float>(l.age);
        float t = l.sweepFrames;
        float total = l.sweepTotal;
        float k = 2.0f * total * age / t - total * (age * age) / (t * t);
        applySweep(l, k);
    }
}

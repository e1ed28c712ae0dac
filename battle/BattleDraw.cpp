// Drawing the fight: spell circle, boss, shikigami, lasers, bullets, and the
// bar, seconds, name and position marker along the field's edges.
#include <cmath>

#include "battle/Battle.h"
#include "platform/platform.h"

namespace {

constexpr float Pi = 3.14159265358979323846f;

inline float fsin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

// One sprite under a temporary blend, handed back plain at once so the next
// sprite never inherits it.
void drawBlended(BlendKind kind, int parameter, float x, float y, double scale, double angle, int image) {
    SetBlendMode(kind, parameter);
    DrawImageRotatedF(x, y, scale, angle, image, 1);
    SetBlendMode(BlendKind::None, 0);
}

}  // namespace

void Battle::draw() {
    SetFilterMode(FilterMode::Bilinear);

    const bool active = state == static_cast<int>(BattleState::Active);
    const bool ghost = state == static_cast<int>(BattleState::Ghost);

    if ((active || ghost) && phase % 2 == 0) {
        // Turns 1/90 radian a frame and breathes between 0.2 and 0.4.
        float t = static_cast<float>(phaseTimer);
        float pulse = fsin(t / 100.0f);
        DrawImageRotatedF(bossX, bossY, 0.3 + 0.1 * pulse, t / 90.0f, spellCircleImage, 1);
    }

    if (state == static_cast<int>(BattleState::Idle) || active) {
        DrawImageRotatedF(bossX, bossY, 1, 0, bossImage, 1);
    } else if (ghost) {
        drawBlended(BlendKind::Add, 100, bossX, bossY, 1, 0, bossImage);
    }

    for (int i = 0; i < ShikigamiCapacity; ++i) {
        const Shikigami& s = shikigami[i];
        int look = s.state % 10;
        if (look == 1) {
            DrawImageRotatedF(s.x, s.y, 1, s.angle + Pi / 2, shikigamiImage, 1);
        } else if (look == 2) {
            drawBlended(BlendKind::Add, 100, s.x, s.y, 1, s.angle + Pi / 2, shikigamiImage);
        }
    }

    for (int i = 0; i < LaserCapacity; ++i) {
        const Laser& l = lasers[i];
        if (l.state != 1) continue;
        // The root glow goes under the beam's top edge.
        DrawImageRotatedF(l.rootX, l.rootY, 1, 0, bulletImage[23 + l.part][l.colour], 1);
        const float* q = l.drawQuad;
        DrawImageOnQuad(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], bulletImage[20 + l.part][l.colour], 1);
    }

    for (int i = 0; i < BulletCapacity; ++i) {
        const EnemyBullet& b = bullets[i];
        switch (static_cast<BulletState>(b.state)) {
            case BulletState::Normal:
            case BulletState::Lasting:
                DrawImageRotatedF(b.x, b.y, 1, b.angle + Pi / 2, bulletImage[b.kind][b.colour], 1);
                break;
            case BulletState::Faint:
            case BulletState::FaintLasting:
                drawBlended(BlendKind::Alpha, 64, b.x, b.y, 1, b.angle + Pi / 2, bulletImage[b.kind][b.colour]);
                break;
            default:
                break;
        }
    }

    if (bossMaxHp > 0) {
        // Integer arithmetic: the bar shrinks in whole pixels toward its left end.
        DrawRectangle(46, 15, 46 + bossHp * 580 / bossMaxHp, 25, MakeColour(255, 255, 255), 1);
    }
    DrawFormattedDefault(642, 10, MakeColour(255, 255, 255), "%3d", timeLeft);
    if (phaseTimer >= 0) {
        DrawTextDefault(626 - nameWidth, 40, phaseName[phase], MakeColour(255, 255, 255));
    }
    DrawImage(static_cast<int>(bossX) - 10, 700, indicatorImage, 1);

    SetFilterMode(FilterMode::Nearest);
}

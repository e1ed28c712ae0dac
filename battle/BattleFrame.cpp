// One frame of the fight: bomb beam, shots against shikigami, the phase
// pattern, the phase clock, boss movement, the end of a phase and the clear
// sequence after the last one.
#include <cmath>
#include <cstring>
#include <numbers>

#include "battle/Battle.h"
#include "battle/Player.h"
#include "platform/platform.h"

namespace {
constexpr float Pi = std::numbers::pi_v<float>;

constexpr int Idle = static_cast<int>(BattleState::Idle);
constexpr int Defeated = static_cast<int>(BattleState::Defeated);
constexpr int Cleared = static_cast<int>(BattleState::Cleared);
// Idle, Active, Hidden and Ghost: a phase may run.
constexpr int LastRunningState = 5;
constexpr int LastPhase = 15;
// A clear sequence lasts this many frames before the shell hears of it.
constexpr int ClearFrames = 300;
}  // namespace

int Battle::update(PlayerShot* shots, int damage, int bombActive, int talkState, float playerX, float playerY) {
    if (bombActive == 1) {
        for (int i = 0; i < BulletCapacity; ++i) {
            int s = bullets[i].state;
            if (s == static_cast<int>(BulletState::Normal) || s == static_cast<int>(BulletState::Faint))
                bullets[i].state = 0;
        }
    }

    // A shikigami freed by an early shot still soaks up every later shot of
    // this frame that overlaps it: its turn has already begun.
    for (int i = 0; i < ShikigamiCapacity; ++i) {
        Shikigami& enemy = shikigami[i];
        if (enemy.state < 10) continue;
        for (int k = 0; k < Player::ShotCapacity; ++k) {
            PlayerShot& shot = shots[k];
            if (shot.active <= 0) continue;
            float dx = shot.x - enemy.x;
            float dy = shot.y - enemy.y;
            if (dx * dx + dy * dy < enemy.radius * enemy.radius) {
                shot.active = 0;
                enemy.hp -= shot.damage;
                if (enemy.hp <= 0) enemy.state = 0;
            }
        }
    }

    if (state <= LastRunningState) {
        if (phaseTimer >= 0 && talkState <= 0) (this->*pattern[phase])(playerX, playerY);
        stepPhase(damage, talkState);
        frameResult = checkPlayerHit(playerX, playerY);
        if (frameResult != static_cast<int>(FrameResult::PlayerHit)) countGraze(playerX, playerY);
    } else if (state == Defeated) {
        for (int i = 0; i < BulletCapacity; ++i) bullets[i].state = 0;
        for (int i = 0; i < LaserCapacity; ++i) lasers[i].state = 0;
        for (int i = 0; i < ShikigamiCapacity; ++i) shikigami[i].state = 0;
        StartSound(bossDeathSound, PlaybackMode::Background, 1);
        state = Cleared;
        phaseTimer = 0;
        frameResult = static_cast<int>(FrameResult::Nothing);
    } else if (state == Cleared) {
        phaseTimer += 1;
        int t = phaseTimer;
        if (t >= 120 && t < 180) {
            // Grows from nothing while making almost a full clockwise turn.
            double scale = (t - 120) / 30.0;
            float angle = static_cast<float>(t - 120) * Pi / 30.0f;
            DrawImageRotatedF(336.0f, 360.0f, scale, angle, clearImage, 1);
        } else if (t >= 180 && t <= ClearFrames) {
            DrawImageRotatedF(336.0f, 360.0f, 2.0, 0.0, clearImage, 1);
        }
        if (t == ClearFrames) {
            state = Idle;
            frameResult = static_cast<int>(FrameResult::Cleared);
        } else {
            frameResult = static_cast<int>(FrameResult::Nothing);
        }
    } else {
        frameResult = static_cast<int>(FrameResult::Nothing);
    }

    draw();
    return frameResult;
}

void Battle::stepPhase(int damage, int talkState) {
    // The opening dialogue holds the clock, and with it everything timed.
    if (talkState <= 0) phaseTimer += 1;

    // A move waits, frames and all, while the mode is 0.
    if (moveFrames > 0 && moveMode >= 1) {
        moveFrames -= 1;
        bossX += static_cast<float>(std::cos(static_cast<double>(moveAngle))) * moveSpeed;
        bossY += static_cast<float>(std::sin(static_cast<double>(moveAngle))) * moveSpeed;
    }

    // Negative timers leave a negative remainder, so the seconds before a
    // phase never count down.
    if (phaseTimer % 60 == 59 && timeLeft > 0) {
        timeLeft -= 1;
        if (timeLeft <= 5) StartSound(endTimeSound, PlaybackMode::Background, 1);
    }

    backgroundEvent = 0;

    bossHp -= damage;
    if (damage > 0) {
        int sound = bossHp < bossMaxHp / 10 ? finalHitSound : hitSound;
        StartSound(sound, PlaybackMode::Background, 1);
    }

    if (bossHp < 0 || timeLeft == 0) bossHp = 0;
    if (bossHp == 0 && state != Idle) {
        if (phase >= LastPhase) {
            state = Defeated;
        } else {
            state = Idle;
            moveFrames = 0;
            switch (static_cast<EndMove>(endMove)) {
            case EndMove::ToTop:
                moveBossTo(336.0f, 150.0f, 120);
                break;
            case EndMove::Leave:
                if (bossX < 336.0f)
                    moveBossTo(-100.0f, -200.0f, 60);
                else
                    moveBossTo(772.0f, -200.0f, 60);
                break;
            case EndMove::ToCentre:
                moveBossTo(336.0f, 360.0f, 120);
                break;
            default:
                break;
            }
            phaseTimer = -180;
            phase += 1;
            for (int i = 0; i < BulletCapacity; ++i) bullets[i].state = 0;
            for (int i = 0; i < LaserCapacity; ++i) lasers[i].state = 0;
            for (int i = 0; i < ShikigamiCapacity; ++i) shikigami[i].state = 0;
        }
        // Easy has no final spell card: the end of phase 14 is the end.
        if (difficulty == static_cast<int>(Difficulty::Easy) && phase >= LastPhase) state = Defeated;
    }

    if (endMove == static_cast<int>(EndMove::Enter) && phaseTimer == -120) {
        endMove = static_cast<int>(EndMove::None);
        moveBossTo(336.0f, 150.0f, 60);
    }

    if (moveMode == 2 && phaseTimer == -90) moveBossTo(336.0f, 150.0f, 60);

    nameWidth = MeasureTextDefault(phaseName[phase], static_cast<int>(std::strlen(phaseName[phase])));
}

void Battle::moveBossTo(float x, float y, int frames) {
    float dx = x - bossX;
    float dy = y - bossY;
    moveFrames = frames;
    moveAngle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    moveSpeed = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) / static_cast<float>(frames);
}

void Battle::moveBossRandomly(int frames) {
    moveFrames = frames;
    // Within 100 pixels either side, and from 60 above to 40 below, in
    // steps of a tenth of a pixel.
    int r1 = RandomUpTo(2000);
    float tx = bossX + static_cast<float>(r1) / 10.0f - 100.0f;
    int r2 = RandomUpTo(1000);
    float ty = bossY + static_cast<float>(r2) / 10.0f - 60.0f;
    // Near a side, a target further out is turned back toward the middle two
    // times in three.
    if ((bossX < 168.0f && tx < bossX) || (bossX > 504.0f && tx > bossX)) {
        int r3 = RandomUpTo(2);
        if (r3 != 0) tx = 2.0f * bossX - tx;
    }
    if (tx < 46.0f) tx = 46.0f;
    if (tx > 626.0f) tx = 626.0f;
    if (ty < 30.0f) ty = 30.0f;
    if (ty > 230.0f) ty = 230.0f;
    float dx = tx - bossX;
    float dy = ty - bossY;
    moveAngle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    moveSpeed = static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) / static_cast<float>(frames);
}

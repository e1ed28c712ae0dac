// The heroine's step: timers, hits and respawn, movement, options, bombs,
// and her drawing. The shots themselves live in PlayerShots.cpp.
#include "battle/Player.h"

#include <cmath>
#include <numbers>

#include "battle/BattleTypes.h"
#include "platform/platform.h"
#include "shell/Pad.h"

namespace {

constexpr double Pi = std::numbers::pi;

// 336 is the middle of the field, halfway between 46 and 626.
constexpr float StartX = 336.0f;
constexpr float StartY = 540.0f;
constexpr float RespawnX = 336.0f;
constexpr float RespawnY = 670.0f;
constexpr float GameOverY = 820.0f;  // below the window

constexpr float FieldLeft = 46.0f;
constexpr float FieldRight = 626.0f;
constexpr float FieldTop = 30.0f;
constexpr float FieldBottom = 690.0f;

// Pixels per frame on one axis; a diagonal is divided by the square root of two, and Slow divides
// by three again, to 2.
constexpr float Step = 6.0f;
constexpr float OptionNear = 30.0f;
constexpr float OptionFar = 50.0f;

constexpr int Normal = static_cast<int>(PlayerState::Normal);
constexpr int Respawning = static_cast<int>(PlayerState::Respawning);
constexpr int GameOver = static_cast<int>(PlayerState::GameOver);
constexpr int PlayerHit = static_cast<int>(FrameResult::PlayerHit);

// Returns v pulled into the closed range from lo to hi; the bounds are inclusive.
float clampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

int loadSoundAt(const char* path, int volume) {
    int sound = LoadSound(path, 3);
    SetSoundVolume(volume, sound);
    return sound;
}

}  // namespace

// Must run before reset or update: it allocates the shot array value-initialised, so every shot
// starts inactive, and release frees it.
void Player::init() {
    initialBombs = 3;
    shots = new PlayerShot[ShotCapacity]();
    for (PlayerOption& o : options) o.radius = OptionFar;
    hitboxImage = LoadImageFile("./dat/img/char/atari.png");
    shipImage = LoadImageFile("./dat/img/char/quelbo/tolvi0.png");
    shipSlowImage = LoadImageFile("./dat/img/char/quelbo/tolvi0.png");
    shotImage[0] = LoadImageFile("./dat/img/char/bl_00.png");
    shotImage[1] = LoadImageFile("./dat/img/char/bl_01.png");
    bombImage = LoadImageFile("./dat/img/char/bom.png");
    optionImage = LoadImageFile("./dat/img/char/dokuro.png");
    shotSound = loadSoundAt("./dat/se/cshot.wav", 100);
    deathSound = loadSoundAt("./dat/se/char_death.wav", 200);
    bombSound = loadSoundAt("./dat/se/maspa.mp3", 200);
    x = StartX;
    y = StartY;
}

void Player::release() {
    delete[] shots;
    shots = nullptr;
}

void Player::reset(int newShotType) {
    shotType = newShotType;
    state = Normal;
    stateTimer = 0;
    bombTimer = 0;
    bombActive = 0;
    lives = 3;
    bombs = initialBombs;
    // Three seconds of invincibility at the start of each battle.
    invincibleFrames = 180;
    x = StartX;
    y = StartY;
    clearShots();
    // shotFrames, slowFrames and the options carry over from the last battle.
}

// previousResult is what Battle::update returned last frame. The return value is the damage for
// Battle's next update, or -999 once the game-over countdown finishes.
int Player::update(float bossX, float bossY, int previousResult, int battleState, int talkState) {
    const Pad& pad = Singleton<Pad>::instance();

    // Test runs with --invincible: the battle's hit report is ignored
    // altogether, so no life is lost and no volley is held back by it.
    if (GetTestOptions().invincible && previousResult == PlayerHit) previousResult = 0;

    // Timers.
    if (stateTimer == 0) state = Normal;
    ++stateTimer;
    ++bombTimer;
    --invincibleFrames;
    // A bomb sets bombTimer to -240, so its beam lasts 180 frames, and the next bomb needs 60
    // more. A death sets -150, so the -1 it leaves in bombActive clears 90 frames later.
    if (bombTimer == -60) bombActive = 0;

    if (state != GameOver) {
        bool hitTaken = false;
        // A hit counts only while Normal and once invincibleFrames has fallen below zero; a death
        // resets it to 420.
        if (previousResult == PlayerHit && state == Normal && invincibleFrames < 0) {
            hitTaken = true;
            --lives;
            state = Respawning;
            x = RespawnX;
            y = RespawnY;
            stateTimer = -300;
            bombTimer = -150;
            bombActive = -1;
            // Every death refills the bombs.
            bombs = initialBombs;
            invincibleFrames = 420;
            StartSound(deathSound, PlaybackMode::Background, 1);
            // Lives start at 3, so the fourth hit ends the game. The report of -999 comes at the
            // end of the frame where stateTimer climbs from -1 to 0, 60 frames later.
            if (lives < 0) {
                state = GameOver;
                clearShots();
                stateTimer = -60;
                y = GameOverY;
            }
        }

        // The ship does not move in the frame she is hit.
        if (!hitTaken) {
            float dx = pad.held(PadButton::Left) ? -Step : 0.0f;
            if (pad.held(PadButton::Right)) dx += Step;
            float dy = pad.held(PadButton::Down) ? Step : 0.0f;
            if (pad.held(PadButton::Up)) dy -= Step;
            // Without this, a diagonal would cover about 8.5 pixels a frame instead of 6.
            if (dx != 0.0f && dy != 0.0f) {
                const float root2 = static_cast<float>(std::sqrt(2.0));
                dx /= root2;
                dy /= root2;
            }
            if (pad.held(PadButton::Slow)) {
                dx /= 3.0f;
                dy /= 3.0f;
                ++slowFrames;
            }
            if (bombActive == 1) {
                dx *= 0.25f;
                dy *= 0.25f;
            } else {
                slowFrames = 0;
            }
            // The clamp comes after all scaling, so the ship stops flush at the field's edges.
            x = clampTo(x + dx, FieldLeft, FieldRight);
            y = clampTo(y + dy, FieldTop, FieldBottom);
        }

        // Options: hang below the ship at 45, 90 and 135 degrees, closing in
        // under Slow.
        const bool slow = pad.held(PadButton::Slow);
        for (int i = 0; i < 3; ++i) {
            PlayerOption& o = options[i];
            if (slow) {
                o.radius -= 1.0f;
                if (o.radius < OptionNear) o.radius = OptionNear;
            } else {
                o.radius += 1.0f;
                if (o.radius > OptionFar) o.radius = OptionFar;
            }
            // These are 45, 90 and 135 degrees. y grows downward, so the options sit below the
            // ship, plus 10 pixels.
            const float a = static_cast<float>((i + 1) * Pi / 4);
            o.x = x + o.radius * static_cast<float>(std::cos(static_cast<double>(a)));
            o.y = y + o.radius * static_cast<float>(std::sin(static_cast<double>(a))) + 10.0f;
        }

        // Shots already in flight move before any new volley is added.
        moveShots();

        // Both bombing and firing wait for bombTimer to reach 0, so neither happens during a bomb
        // or shortly after a death.
        if (bombTimer >= 0) {
            if (pad.justPressed(PadButton::Cancel) && bombs > 0 && talkState <= 0) {
                --bombs;
                bombTimer = -240;
                bombActive = 1;
                invincibleFrames = 300;
                StartSound(bombSound, PlaybackMode::Background, 1);
            } else if (!(previousResult == PlayerHit && state == Normal) && talkState <= 0) {
                fireVolley(bossX, bossY, battleState);
            }
        }
    }

    const int damage = damageOnBoss(bossX, bossY, battleState);
    draw();
    if (state == GameOver && stateTimer == 0) return -999;
    return damage;
}

void Player::draw() {
    const Pad& pad = Singleton<Pad>::instance();
    const bool slow = pad.held(PadButton::Slow);

    SetFilterMode(FilterMode::Bilinear);

    // Flashes on 10 frames of every 30 while invincible.
    const bool flash = invincibleFrames >= 0 && invincibleFrames % 30 < 10;
    // The blend is reset straight after the ship, so the options and shots draw plainly.
    if (flash) SetBlendMode(BlendKind::Add, 100);
    DrawImageRotatedF(x, y, 1, 0, slow ? shipSlowImage : shipImage, 1);
    if (flash) SetBlendMode(BlendKind::None, 0);

    for (const PlayerOption& o : options) DrawImageRotatedF(o.x, o.y, 1, 0, optionImage, 1);

    for (int i = 0; i < ShotCapacity; ++i) {
        const PlayerShot& s = shots[i];
        if (s.active > 0) DrawImageRotatedF(s.x, s.y, 1, s.angle + Pi / 2, shotImage[s.kind], 1);
    }

    // The beam widens upward from the ship's centre.
    if (bombActive == 1) {
        // The beam is 600 pixels wide at the ship and 1000 pixels wide at 1000 pixels above it.
        DrawImageOnQuad(x - 300, y, x + 300, y, x + 500, y - 1000, x - 500, y - 1000, bombImage, 1);
    }

    // The hitbox is drawn half again as large, turning slowFrames / 40 radians.
    if (slow) DrawImageRotatedF(x, y, 1.5, slowFrames / 40.0, hitboxImage, 1);

    SetFilterMode(FilterMode::Nearest);
}

// The heroine: movement, slow mode, shots, options, bombs, lives.
#pragma once

#include "battle/PlayerShot.h"

struct PlayerOption {
    float x, y;
    float radius;  // distance from the ship, 30..50
};

// No constructor of its own: the Game is zero-filled and its constructor
// calls init() to set the build-time values and load the pictures and sounds.
class Player {
public:
    static constexpr int ShotCapacity = 500;

    int initialBombs;
    PlayerShot* shots;
    PlayerOption options[3];
    int state;  // PlayerState
    int stateTimer;
    int bombTimer;
    int shotFrames;
    int slowFrames;
    int shotType;  // ShotType
    int invincibleFrames;
    int lives;
    int bombs;
    int bombActive;
    int hitboxImage;
    int shipImage;
    int shipSlowImage;
    int shotImage[2];
    int bombImage;
    int optionImage;
    int shotSound;
    int deathSound;
    int bombSound;
    float x, y;

    // Build-time values, the shot store and the loads (called once by Game::Game).
    void init();
    // Releases the shot store (called once by Game::~Game).
    void release();

    void reset(int shotType);
    // -> damage dealt to the boss this frame, or -999 once the game is over.
    int update(float bossX, float bossY, int previousResult, int battleState, int talkState);
    void draw();
    int findFreeShot() const;
    void clearShots();

    // The steps of update() that belong to the shots (PlayerShots.cpp).
    void moveShots();
    void fireVolley(float bossX, float bossY, int battleState);
    int damageOnBoss(float bossX, float bossY, int battleState);

private:
    void launchShot(float sx, float sy, float angle, int damage, int kind);
};

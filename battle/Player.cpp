// Placeholder until the player lands.
#include "battle/Player.h"

void Player::init() { shots = new PlayerShot[ShotCapacity](); }
void Player::release() { delete[] shots; shots = nullptr; }
void Player::reset(int) { lives = 3; bombs = 3; }
int Player::update(float, float, int, int, int) { return 0; }
void Player::draw() {}
int Player::findFreeShot() const { return -1; }
void Player::clearShots() {}

#pragma once

// One player shot; 500 slots owned by Player.
struct PlayerShot {
    int active;  // > 0 flying; exactly 0 free
    int damage;  // 14 main, 24 homing, 48 forward, 16 wide
    int kind;    // 0 main shot picture, 1 option shot picture
    float x, y;
    float angle;  // fixed at launch; -pi/2 is straight up
    float speed;  // 20 for every shot
};

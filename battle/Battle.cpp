// Placeholder until the battle engine lands: the stores exist, nothing runs.
#include "battle/Battle.h"

Battle::Battle() {
    shikigami = new Shikigami[ShikigamiCapacity]();
    bullets = new EnemyBullet[BulletCapacity]();
    lasers = new Laser[LaserCapacity]();
}

Battle::~Battle() {
    delete[] shikigami;
    delete[] bullets;
    delete[] lasers;
}

void Battle::reset(int) {}
void Battle::clearBullets() {}
int Battle::findFreeBullet() const { return -1; }
int Battle::findFreeLaser() const { return -1; }
int Battle::findFreeShikigami() const { return -1; }

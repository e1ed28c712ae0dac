// Placeholder until the battle engine lands.
#include "battle/Battle.h"

int Battle::update(PlayerShot*, int, int, int, float, float) { return 0; }
void Battle::stepPhase(int, int) {}
void Battle::moveBossRandomly(int) {}

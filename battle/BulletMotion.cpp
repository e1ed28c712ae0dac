// Placeholder until the battle engine lands.
#include "battle/Battle.h"

void Battle::moveBullets() {}
int Battle::checkPlayerHit(float, float) { return 0; }
void Battle::countGraze(float, float) {}

// Placeholder until the battle engine lands.
#include "battle/Battle.h"

void Battle::updateLasers() {}
void Battle::updateLasersEased() {}

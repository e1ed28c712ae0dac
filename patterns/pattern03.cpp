#include "battle/Battle.h"

void Battle::pattern03(float, float) {}

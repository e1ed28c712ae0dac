#include "battle/Battle.h"

void Battle::pattern01(float, float) {}

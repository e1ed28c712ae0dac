#include "battle/Battle.h"

void Battle::pattern10(float, float) {}

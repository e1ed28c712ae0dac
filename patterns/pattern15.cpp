#include "battle/Battle.h"

void Battle::pattern15(float, float) {}

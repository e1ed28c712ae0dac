#include "battle/Battle.h"

void Battle::pattern09(float, float) {}

#include "battle/Battle.h"

void Battle::pattern05(float, float) {}

#include "battle/Battle.h"

void Battle::pattern02(float, float) {}

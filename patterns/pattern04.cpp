#include "battle/Battle.h"

void Battle::pattern04(float, float) {}

#include "battle/Battle.h"

void Battle::pattern14(float, float) {}

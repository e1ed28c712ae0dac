#include "battle/Battle.h"

void Battle::pattern11(float, float) {}

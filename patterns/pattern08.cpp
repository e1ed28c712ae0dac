#include "battle/Battle.h"

void Battle::pattern08(float, float) {}

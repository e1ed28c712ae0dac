#include "battle/Battle.h"

void Battle::pattern07(float, float) {}

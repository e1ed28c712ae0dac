#include "battle/Battle.h"

void Battle::pattern00(float, float) {}

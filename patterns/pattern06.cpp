#include "battle/Battle.h"

void Battle::pattern06(float, float) {}

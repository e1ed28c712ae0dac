#include "battle/Battle.h"

void Battle::pattern13(float, float) {}

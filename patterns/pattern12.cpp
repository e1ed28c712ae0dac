#include "battle/Battle.h"

void Battle::pattern12(float, float) {}

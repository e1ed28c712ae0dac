// Placeholder until the backgrounds land.
#include "battle/Back01.h"

Back01::Back01() : scale(1.0), image{}, picture(-1), transitionTimer(-1) {}
Back01::~Back01() = default;
bool Back01::update() { return true; }
void Back01::updateTransition(int) {}
void Back01::draw() {}

// Placeholder until the backgrounds land.
#include "battle/BackSpell.h"

BackSpell::BackSpell() = default;
BackSpell::~BackSpell() = default;
bool BackSpell::update() { return true; }
void BackSpell::draw() {}

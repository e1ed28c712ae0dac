// Placeholder until the side panel lands.
#include "battle/SidePanel.h"

void SidePanel::init() {}
void SidePanel::draw(int, int, int, int) {}

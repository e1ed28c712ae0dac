// Placeholder until this phase's attack lands: it only starts its phase, so
// that the phase runs out on time.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"

void Battle::pattern06(float, float) {
    if (phaseTimer == 0) applyPhaseRow(*this, 6);
    moveBullets();
}

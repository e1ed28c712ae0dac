// Placeholder until this phase's attack lands: it only starts its phase, so
// that the phase runs out on time.
#include "battle/Battle.h"
#include "battle/PhaseTable.h"

void Battle::pattern09(float, float) {
    if (state == static_cast<int>(BattleState::Idle)) {
        applyPhaseRow(*this, 9);
        phaseTimer = 0;
    }
    moveBullets();
}

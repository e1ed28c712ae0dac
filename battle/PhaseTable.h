// Start values of the sixteen phases; each pattern writes its row on the
// first call of its phase.
#pragma once

class Battle;

struct PhaseRow {
    const char* name;  // code page 932; empty for the plain attacks
    int seconds[4];    // by Difficulty
    int hitPoints;
    int state;     // BattleState
    int endMove;   // EndMove
    int moveMode;
};

extern const PhaseRow phaseTable[16];

// Writes row `phase` into the battle: seconds left, hit points and their
// maximum, state, end move and movement mode.
void applyPhaseRow(Battle& battle, int phase);

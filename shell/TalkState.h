#pragma once

// Talk::state.
enum class TalkState : int {
    Opening = 1,      // the opening dialogue runs: no shooting, no bombs, the phase stands still
    OpeningOver = 0,  // the fight runs; the closing dialogue reads its lines in this state
    Finished = -1,    // the closing dialogue is over, or the battle has no dialogue
};

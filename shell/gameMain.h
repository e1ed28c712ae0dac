#pragma once

// The game's entry point: runs the whole game and returns the exit code: 0
// after a normal quit, 1 when the game could not start.
int gameMain();

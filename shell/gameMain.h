#pragma once

// The game's entry point: runs the whole game and returns the exit code (0).
int gameMain();

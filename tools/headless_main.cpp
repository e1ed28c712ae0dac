// Placeholder: the runner parses its options, installs the headless devices
// and runs gameMain.
#include "shell/gameMain.h"

int main() { return gameMain(); }

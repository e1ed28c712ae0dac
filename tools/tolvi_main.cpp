// Placeholder: the real entry installs the SDL devices and runs gameMain.
#include "shell/gameMain.h"

int main() { return gameMain(); }

// Placeholder until the battle scenes land: a chosen battle leads straight
// back to the menu.
#include "shell/Game.h"

void Game::sceneBattleSetup() { screen = static_cast<int>(Scene::Menu); }
void Game::sceneBattle() {}
void Game::sceneVictory() {}
void Game::sceneDefeat() {}
void Game::scenePause() {}

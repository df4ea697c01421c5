#include "scenes/levels/Levels.h"

// Empty until the enemies exist.
void BuildEnemiesScene(engine::Scene&) {}

#include "scenes/BuildList.h"

#include "scenes/DemoScenes.h"

// The demo stands in until the game's scenes are written.
engine::BuildList GameBuildList() { return DemoBuildList(); }

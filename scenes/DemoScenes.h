#pragma once

#include "platform/core/Scene.h"

// A two-scene build list that shows the runner working until the game's own scenes exist: "DemoStart" shows
// a panel, then moves on to "DemoLevel", which draws seeded random spawn points and leaves through its "Exit"
// object's LoadScene entry point. Nothing of the game depends on it.
engine::BuildList DemoBuildList();

#pragma once

#include <string_view>

#include "platform/core/Scene.h"

// A two-scene build list that shows the runner working until the game's own scenes exist: "DemoStart" shows
// a panel, then moves on to "DemoLevel", which draws seeded random spawn points and leaves through its "Exit"
// object's LoadScene entry point. Nothing of the game depends on it.
engine::BuildList DemoBuildList();

// A runner script that plays the demo through and checks what it shows.
std::string_view DemoScript();

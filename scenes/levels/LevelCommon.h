#pragma once

#include <string_view>

#include "platform/core/Scene.h"

// What every level holds, before its own content: the device tier and difficulty, the scene set-up that makes the
// player and the HUD, the settings applied at scene start, and the exits to its neighbours in the build list.
void BuildLevelCommon(engine::Scene& scene, std::string_view previousLevel, std::string_view nextLevel);

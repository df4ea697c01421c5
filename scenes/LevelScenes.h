#pragma once

#include <string_view>

#include "platform/core/Scene.h"

// A level: its set-up first, the settings applied at scene start, and its exits.
void BuildLevelScene(engine::Scene& scene, std::string_view previousLevel, std::string_view nextLevel);

// A level's enemies are streamed from scenes of their own; they are empty until the enemies exist.
void BuildEnemiesScene(engine::Scene& scene);

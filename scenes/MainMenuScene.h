#pragma once

#include "platform/core/Scene.h"

// "MainMenu": a shell until the menu exists; its continue button goes on at the stored level.
void BuildMainMenuScene(engine::Scene& scene);

#pragma once

#include "platform/core/Scene.h"

// "LoadingScreenScene": the loading screen with its tip, progress bar, tap target and closing fade.
void BuildLoadingScreenScene(engine::Scene& scene);

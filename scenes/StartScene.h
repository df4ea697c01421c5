#pragma once

#include "platform/core/Scene.h"

// "EmptyStartScene": the launch services, the elixir-key migration, the difficulty, the scene change and the first-run panel with its
// two panels and five buttons.
void BuildEmptyStartScene(engine::Scene& scene);

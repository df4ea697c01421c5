#pragma once

#include <vector>

#include "platform/core/Engine.h"

// The streaming of a level's enemies. Its streaming comes with the enemies; what exists here is the list of the
// level's enemies that the divine elixir slows and speeds up. Empty until the streaming fills it.
class EnableEnemiesNearPlayer : public engine::Component {
public:
    static inline std::vector<engine::Ref<engine::GameObject>> AllEnemies;
};

#pragma once

#include "platform/core/Component.h"

namespace engine {

// A projectile effect that flies by itself: each frame it moves along its own forward direction by its speed
// (metres per second of scaled time). What it hits is the effect's own hit box.
class ProjectileMover : public Component {
public:
    float speed = 10;

    void Update() override;
};

}  // namespace engine

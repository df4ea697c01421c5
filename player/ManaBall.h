#pragma once

#include "platform/core/Engine.h"

// The mana orb that enemies, bosses and breakable objects throw out when hit. Its flight, homing and pick-up come
// with combat; what exists here is the launch every thrower calls.
class ManaBall : public engine::Component {
public:
    bool GoDirectlyToPlayer = false;

    // Launches the orb from the thrower's transform in a direction; straight to the player when asked.
    void GiveForce(engine::Transform& source, const engine::Vector3& direction, bool goDirectlyToPlayer);
};

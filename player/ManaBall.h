#pragma once

#include "platform/core/Engine.h"

// A mana orb. Its flight to the player and the mana it gives come with combat; what exists here is its launch.
class ManaBall : public engine::Component {
public:
    // Launches the orb from the source, along the direction; with goDirectlyToPlayer it is drawn to the player
    // from anywhere.
    void GiveForce(engine::Ref<engine::Transform> Position, engine::Vector3 Direction, bool goDirectlyToPlayer);
};


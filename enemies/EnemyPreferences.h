#pragma once

#include "platform/core/Engine.h"

// The settings and events of every enemy and boss. Its states, events and entry points come with the enemies;
// what exists here is the flag the player's finisher rules read.
class EnemyPreferences : public engine::Component {
public:
    // Staggered at low health: a front roll at it, or a hit while strafing at it, starts a finisher.
    bool FinisherAvailable = false;
};

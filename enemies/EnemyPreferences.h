#pragma once

#include "platform/core/Engine.h"

// The settings and events of every enemy and boss. Its states, events and entry points come with the enemies;
// what exists here is what the player's finisher rules and the HUD read.
class EnemyPreferences : public engine::Component {
public:
    // The enemy shows its own overhead bar; without one the HUD's large bar shows it while it is locked.
    bool ShowHealthBar = true;
    int Level = 10;
    // Staggered at low health: a front roll at it, or a hit while strafing at it, starts a finisher.
    bool FinisherAvailable = false;
};

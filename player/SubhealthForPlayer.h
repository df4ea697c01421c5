#pragma once

#include "platform/core/Engine.h"

// The player's sub-health bar on the HUD. Its bar comes with the gameplay HUD; what exists here is the refresh
// the stats ask for after a change.
class SubhealthForPlayer : public engine::Component {
    KIRUE_ENTRY_POINTS(SubhealthForPlayer, engine::Component)
public:
    void UpdateValues();
};

KIRUE_ENTRIES(SubhealthForPlayer, KIRUE_ENTRY(SubhealthForPlayer, UpdateValues))

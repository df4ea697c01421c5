#pragma once

#include "platform/core/Engine.h"

// Player detection by enemies. The detection itself comes with the player; the music already reads the flag.
class PlayerDetectSystem : public engine::Component {
public:
    // True while at least one enemy reports seeing the player.
    static inline bool isDetected = false;
};

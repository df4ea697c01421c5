#pragma once

#include "platform/core/Engine.h"

// The practice fight. Its fight comes with the enemies; the flag is what the player side reads.
class FightPracticeManager : public engine::Component {
public:
    // True while a practice fight runs: landed hits then wear no weapon.
    static inline bool isTrainingMode = false;
};

#pragma once

#include "platform/core/Engine.h"

// The push's effect: 0.1 s after it appears it breaks, with force from its own position, every breakable object
// within 3 units.
class ExplosiveForceForBreakableObjects : public engine::Component {
    KIRUE_ENTRY_POINTS(ExplosiveForceForBreakableObjects, engine::Component)
public:
    static constexpr double kDelay = 0.1;
    static constexpr float kRadius = 3;

    int layerMask = 0x40000;  // layer 18

    void BreakSurroundingObjects();

    void Start() override;
};

KIRUE_ENTRIES(ExplosiveForceForBreakableObjects, KIRUE_ENTRY(ExplosiveForceForBreakableObjects, BreakSurroundingObjects))

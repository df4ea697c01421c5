#pragma once

#include "platform/core/Engine.h"

// The camera shake after a run of sprinting footsteps. Its shake comes with the sprint; what exists here is
// what the player's hub sets and calls.
class SprintingCameraShake : public engine::Component {
    KIRUE_ENTRY_POINTS(SprintingCameraShake, engine::Component)
public:
    // Set by walk-only mode: no shake.
    bool DontShake = false;
    int FootStepCounter = 0;

    void ResetFootStepCounter() { FootStepCounter = 0; }
};

KIRUE_ENTRIES(SprintingCameraShake, KIRUE_ENTRY(SprintingCameraShake, ResetFootStepCounter))

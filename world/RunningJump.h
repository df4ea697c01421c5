#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

// A running-jump spot: the player entering it jumps, when moving (the controller jumps only with the movement
// input away from zero). The volume is a unit box scaled by its object, on the trigger-volume layer.
class RunningJump : public engine::Component {
public:
    // The colour level authoring draws the volume in.
    engine::Color gizmoColor{1, 1, 1, 1};

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

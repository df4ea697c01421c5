#pragma once

#include "platform/core/Engine.h"

// Circles its object around a target, about the target's up axis, at a steady angular speed.
class RotateAround : public engine::Component {
public:
    engine::Ref<engine::GameObject> TargetObject;
    float Speed = 100;  // degrees per second

    void FixedUpdate() override;
};

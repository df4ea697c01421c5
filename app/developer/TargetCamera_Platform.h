#pragma once

#include "platform/core/Engine.h"
#include "platform/math/Vector3.h"

// The animation preview's camera: it keeps its depth and follows the target sideways and up from where it
// started.
class TargetCamera_Platform : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float lerpTime = 1;  // 1 follows exactly
    engine::Vector3 initialPosition;

    void Start() override;
    void Update() override;
};

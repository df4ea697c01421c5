#pragma once

#include "platform/core/Engine.h"

// Switches its object off on a low-end device, as decided by DisableOnLowEndDevices earlier in the scene.
class DisableOnLessRam : public engine::Component {
public:
    void Awake() override;
};

#pragma once

#include "platform/core/Engine.h"

// Decides the device tier at creation (effects and some checks are dropped on low-end devices) and takes its
// own object out of the scene on such a device.
class DisableOnLowEndDevices : public engine::Component {
public:
    // True until the first test runs.
    static inline bool isLowEndDevice = true;

    int lowEndRamSize = 2048;  // MB

    void Awake() override;
};

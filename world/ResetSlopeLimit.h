#pragma once

#include "platform/core/Engine.h"

// Entering gives the player the slope limit of 80 degrees back. Leaving changes nothing.
class ResetSlopeLimit : public engine::Component {
public:
    static constexpr float kSlopeLimit = 80;

    void OnTriggerEnter(engine::Collider& other) override;
};

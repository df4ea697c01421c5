#pragma once

#include "platform/core/Engine.h"

// Entering sets the player's slope limit to 0: no slope can be walked up until a ResetSlopeLimit volume gives
// it back. Leaving changes nothing.
class IncreaseSlopeLimit : public engine::Component {
public:
    static constexpr float kSlopeLimit = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

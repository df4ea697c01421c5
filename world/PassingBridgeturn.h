#pragma once

#include "platform/core/Engine.h"

// A bridge the player may only walk across, on which the enemies that found the player lose track of him.
class PassingBridgeturn : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

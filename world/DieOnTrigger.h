#pragma once

#include "platform/core/Engine.h"

// A kill volume: the player entering it loses his whole maximum health at once, whatever he has left.
class DieOnTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

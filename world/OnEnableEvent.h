#pragma once

#include "platform/core/Engine.h"

// Raises its scene event each time its object becomes active: at once, or after `Delay` seconds of real time, so
// a delayed one fires while the game stands still too.
class OnEnableEvent : public engine::Component {
public:
    float Delay = 0;
    engine::Event<> OnEnableGameobject;

    void OnEnable() override;
};

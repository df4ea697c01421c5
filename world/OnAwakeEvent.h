#pragma once

#include "platform/core/Engine.h"

// Raises its scene event once, at its creation.
class OnAwakeEvent : public engine::Component {
public:
    engine::Event<> OnAwakeGameobject;

    void Awake() override { OnAwakeGameobject.Raise(); }
};

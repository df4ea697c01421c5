#pragma once

#include "platform/core/Engine.h"

// Moves its object along its own forward direction at `speed` units per scaled second.
class GoForward : public engine::Component {
public:
    float speed = 0;

    void Update() override {
        engine::Transform& t = transform();
        t.SetPosition(t.position() + t.forward() * (speed * engine::Time::deltaTime()));
    }
};

#pragma once

#include "platform/core/Engine.h"

// Grows its object: each frame its scale grows by itself times the frame time.
class ScaleUp : public engine::Component {
public:
    void Update() override {
        const engine::Vector3 scale = transform().localScale();
        transform().SetLocalScale(scale + scale * engine::Time::deltaTime());
    }
};

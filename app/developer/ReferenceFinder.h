#pragma once

#include "platform/core/Engine.h"

// Reports its object's life in the log, to find out what switches an object off or runs into it.
class ReferenceFinder : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

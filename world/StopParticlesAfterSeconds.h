#pragma once

#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"

// Stops its object's particle system `delay` scaled seconds after its start.
class StopParticlesAfterSeconds : public engine::Component {
    KIRUE_ENTRY_POINTS(StopParticlesAfterSeconds, engine::Component)
public:
    float delay = 0;

    void StopParticles() {
        if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Stop();
    }
    void Start() override { Invoke("StopParticles", delay); }
};

KIRUE_ENTRIES(StopParticlesAfterSeconds, KIRUE_ENTRY(StopParticlesAfterSeconds, StopParticles))

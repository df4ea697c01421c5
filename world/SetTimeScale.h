#pragma once

#include "platform/core/Engine.h"

// Pins the time scale while its object exists: set at its start and set back on every frame that finds it
// changed (a pause, a slow motion).
class SetTimeScale : public engine::Component {
public:
    float timeScale = 1;

    void Start() override { engine::Time::SetTimeScale(timeScale); }
    void Update() override {
        if (engine::Time::timeScale() != timeScale) engine::Time::SetTimeScale(timeScale);
    }
};

#pragma once

#include "platform/core/Engine.h"

// The mediation start on the ads object. Only what the loading screen reads exists so far; the mediation
// start itself comes with the launch services.
class SDKInitialization : public engine::Component {
public:
    // The first component created.
    static inline engine::Ref<SDKInitialization> Instance;

    // Set by the app-open manager when it starts; the loading screen waits for it.
    bool AppOpenIsActive = false;

    void Awake() override {
        if (!Instance) Instance = this;
    }
};

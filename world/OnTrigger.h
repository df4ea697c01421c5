#pragma once

#include <string>

#include "platform/core/Engine.h"

// Raises its scene event `Delay` scaled seconds after a collider of the tag enters its volume, and, with
// `TriggerExit`, after one leaves it.
class OnTrigger : public engine::Component {
    KIRUE_ENTRY_POINTS(OnTrigger, engine::Component)
public:
    std::string Tag = "Player";
    float Delay = 0;
    bool TriggerExit = false;
    engine::Event<> OnPlayerEnter;

    void RunEvent() { OnPlayerEnter.Raise(); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

KIRUE_ENTRIES(OnTrigger, KIRUE_ENTRY(OnTrigger, RunEvent))

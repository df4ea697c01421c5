#pragma once

#include <string>

#include "platform/core/Engine.h"

// Raises its scene event `Delay` scaled seconds after a collider of the tag leaves its volume.
class OnTriggerExitScript : public engine::Component {
    KIRUE_ENTRY_POINTS(OnTriggerExitScript, engine::Component)
public:
    std::string Tag = "Player";
    float Delay = 0;
    engine::Event<> OnPlayerExit;

    void RunEvent() { OnPlayerExit.Raise(); }

    void Start() override;
    void OnTriggerExit(engine::Collider& other) override;
};

KIRUE_ENTRIES(OnTriggerExitScript, KIRUE_ENTRY(OnTriggerExitScript, RunEvent))

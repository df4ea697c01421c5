#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

// A volume the player may only walk through: entering puts the player in walk-only mode, leaving takes it out
// (the player's hub refuses that while the invisible elixir hides the player). The volume is a unit box scaled
// by its object, on the trigger-volume layer, drawn by nothing.
class WalkOnlyArea : public engine::Component {
public:
    // The colour level authoring draws the volume in.
    engine::Color gizmoColor{0, 1, 0, 1};

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

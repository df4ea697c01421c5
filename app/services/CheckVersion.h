#pragma once

#include "platform/core/Engine.h"

// Mirrors the remote version-check switch on a pop-up of its own: up while the switch is on, whatever the
// version comparison gave; switched off once otherwise.
class CheckVersion : public engine::Component {
public:
    engine::Ref<engine::GameObject> versionPopup;
    engine::Ref<engine::GameObject> loadLevelObj;  // kept for the scene; not read here
    bool done = false;

    void Update() override;
};

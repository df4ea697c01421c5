#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Renderer;
}

// Relays its object's renderer being switched on or off as two scene events, one raise for each change; a
// renderer on at the start raises the first on the first frame.
class OnRendererEnableDisable : public engine::Component {
public:
    engine::Event<> OnRendererEnabled;
    engine::Event<> OnRendererDisabled;

    engine::Ref<engine::Renderer> renderer;
    bool OnEnableInvoked = false;
    bool OnDisableInvoked = false;

    void Start() override;
    void Update() override;
};

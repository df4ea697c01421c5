#pragma once

#include "platform/core/Engine.h"

// Raises its scene event each time it is switched off: its object hidden or removed.
class OnDisableEvent : public engine::Component {
public:
    engine::Event<> OnDisableGameobject;

    void OnDisable() override { OnDisableGameobject.Raise(); }
};

#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

// Tells listeners when the pointer is let go over its slider (the shrine's conversion slider listens).
class SliderOnPointerUpEvent : public engine::Component, public engine::IPointerUpHandler {
public:
    engine::Event<> OnSliderPointerUp;

    void OnPointerUp(engine::PointerEventData& data) override;
};

#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

// A pointer-click trigger on a button's object: its entries run after the button's own click (the UI layer calls
// the click handlers of an object in component order, and the trigger is added after the button). The tutorial
// listens to some equipment blocks through it.
class PointerClickTrigger : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> entries;

    void OnPointerClick(engine::PointerEventData&) override { entries.Raise(); }
};

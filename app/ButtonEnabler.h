#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"

// Switches one button's object on and a list of others off.
class ButtonEnabler : public engine::Component {
    KIRUE_ENTRY_POINTS(ButtonEnabler, engine::Component)

public:
    engine::Ref<engine::Button> buttonToEnable;
    std::vector<engine::Ref<engine::Button>> buttonsToDisable;

    void ProcessButtons();
};

KIRUE_ENTRIES(ButtonEnabler, KIRUE_ENTRY(ButtonEnabler, ProcessButtons))

#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Button;
}

// A panel that stops the game to tell the player something (a special-attack item picked up for the first time,
// the divine elixir failing on Hard): its one button removes it and lets the game run again.
class IntroductionPanel : public engine::Component {
    KIRUE_ENTRY_POINTS(IntroductionPanel, engine::Component)
public:
    engine::Ref<engine::Button> CloseButton;

    void Close();

    void Start() override;
};

KIRUE_ENTRIES(IntroductionPanel, KIRUE_ENTRY(IntroductionPanel, Close))

#pragma once

#include "platform/core/Engine.h"

// The developers' immortality switch, on a canvas that outlives the first scene: a tap makes the player immortal
// or mortal again.
class SetLanguage : public engine::Component {
    KIRUE_ENTRY_POINTS(SetLanguage, engine::Component)
public:
    void OnClickBtn();

    void Awake() override;
};

KIRUE_ENTRIES(SetLanguage, KIRUE_ENTRY(SetLanguage, OnClickBtn))

#pragma once

#include "platform/core/Engine.h"

// Shows the extra-reward button once the tutorial is done.
class ShowExtraRewardButtonOnClick : public engine::Component {
    KIRUE_ENTRY_POINTS(ShowExtraRewardButtonOnClick, engine::Component)

public:
    engine::Ref<engine::GameObject> RewardButton;

    void OnClick();
};

KIRUE_ENTRIES(ShowExtraRewardButtonOnClick, KIRUE_ENTRY(ShowExtraRewardButtonOnClick, OnClick))

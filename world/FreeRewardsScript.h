#pragma once

#include <string_view>

#include "platform/core/Engine.h"

// The main menu's free-rewards panel. So far only what a reminder tap needs: the instance and the opening of
// the panel; the slots, the period and the claims come with the rest of the rewards.
class FreeRewardsScript : public engine::Component {
    KIRUE_ENTRY_POINTS(FreeRewardsScript, engine::Component)
public:
    static constexpr std::string_view kDailyRewardsPanelOpened = "DailyRewardsPanelOpened";

    // Set by every such component at creation: the last one created wins.
    static inline engine::Ref<FreeRewardsScript> instance;

    engine::Ref<engine::GameObject> BackgroundPanel;
    engine::Ref<engine::GameObject> FreeRewardsPanel;
    engine::Ref<engine::GameObject> SelectedIcon;
    engine::Ref<engine::GameObject> NotificationIcon;

    void Awake() override;

    // Opens the panel, as a tap on the reminder does.
    void ToggleRewardMyPanel();
};

KIRUE_ENTRIES(FreeRewardsScript, KIRUE_ENTRY(FreeRewardsScript, ToggleRewardMyPanel))

#include "world/FreeRewardsScript.h"

#include "platform/device/Analytics.h"

void FreeRewardsScript::Awake() { instance = this; }

void FreeRewardsScript::ToggleRewardMyPanel() {
    for (const auto& shown : {BackgroundPanel, FreeRewardsPanel, SelectedIcon})
        if (shown) shown->SetActive(true);
    engine::Analytics::CustomEvent(kDailyRewardsPanelOpened);
    if (NotificationIcon) NotificationIcon->SetActive(false);
}

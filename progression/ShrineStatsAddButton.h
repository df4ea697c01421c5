#pragma once

#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class Text;
}
class MainMenuScript;
class PlayerLevelUpgradeSystem;
class RewardAdsManagerScript;

// The level-up page's button that buys one Shinju: the first three by a rewarded ad each, later ones for Chings on
// a rising ladder. The number of earlier purchases is stored.
class ShrineStatsAddButton : public engine::Component {
    KIRUE_ENTRY_POINTS(ShrineStatsAddButton, engine::Component)
public:
    static constexpr std::string_view kStatsAddCount = "StatsAddCount";
    static constexpr std::string_view kNotEnoughChings = "Not enough chings";
    static constexpr std::string_view kShinjuAdded = "+ 1 Shinju";
    static constexpr int kPurchasesByAd = 3;

    engine::Ref<PlayerLevelUpgradeSystem> playerLevelUpgradeSystem;
    engine::Ref<engine::GameObject> AdIcon;
    engine::Ref<engine::GameObject> CoinIcon;
    engine::Ref<engine::Text> costText;
    // Set in the main menu only: there the Chings are paid through the menu's counters.
    engine::Ref<MainMenuScript> mainMenuScript;
    int statsAddCount = 0;
    int upgradeCost = 0;
    bool adReward = true;

    // The Chings price after this many earlier purchases (0 while they are paid by ads).
    static int PriceAfter(int purchases);

    void OnClick();
    void Refresh();
    // One Shinju: the stored count, the page reloaded with nothing pending, the toast.
    void GrantShinju();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnAdNotAvailable(RewardAdsManagerScript& ads);
};

KIRUE_ENTRIES(ShrineStatsAddButton, KIRUE_ENTRY(ShrineStatsAddButton, OnClick),
              KIRUE_ENTRY(ShrineStatsAddButton, Refresh), KIRUE_ENTRY(ShrineStatsAddButton, GrantShinju))

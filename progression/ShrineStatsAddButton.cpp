/*
 * Sells one Shinju at a time, first for rewarded ads and then for Chings at a price that rises
 * with the stored number of purchases. Refresh turns that number into the payment mode, the price
 * and the icons, and OnClick calls it again before choosing a path. Both paths end in GrantShinju,
 * which stores the Shinju and the new count, reloads the upgrade page and refreshes the button for
 * the next purchase.
 */
#include "progression/ShrineStatsAddButton.h"

#include "app/ChingsAndDivineChings.h"
#include "app/MainMenuScript.h"
#include "app/NotificationCentre.h"
#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"
#include "progression/PlayerLevelUpgradeSystem.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "ShrineStatsAddButton";

// A key that was not stored yet reads as 0, so a new player starts with no purchases.
int StoredInt(std::string_view key) { return stored_values::Int(kOwner, key, 0); }

}  // namespace

// The argument is the number already bought, and 0 stands for payment by ad. Past the ad
// purchases, a count of 5 costs 750, 6 to 8 cost 1500, and 9 or more cost 5000.
int ShrineStatsAddButton::PriceAfter(int purchases) {
    if (purchases < kPurchasesByAd) return 0;
    if (purchases < 6) return 750;
    if (purchases < 9) return 1500;
    return 5000;
}

void ShrineStatsAddButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &ShrineStatsAddButton::OnClick);
    Refresh();
}

// Reads the count again whenever the button reappears, as it may have changed while hidden.
void ShrineStatsAddButton::OnEnable() { Refresh(); }

void ShrineStatsAddButton::OnDestroy() {
    // Destruction can come while an ad claim is still subscribed; the event must not call a
    // destroyed button.
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &ShrineStatsAddButton::OnAdNotAvailable);
}

void ShrineStatsAddButton::Refresh() {
    // A negative stored count is treated as 0 and so leads to an ad.
    statsAddCount = std::max(0, StoredInt(kStatsAddCount));
    adReward = statsAddCount < kPurchasesByAd;
    upgradeCost = PriceAfter(statsAddCount);
    if (engine::GameObject* ad = AdIcon.get()) ad->SetActive(adReward);
    if (engine::GameObject* coin = CoinIcon.get()) coin->SetActive(!adReward);
    if (engine::Text* cost = costText.get(); cost && !adReward) cost->text = engine::Str(upgradeCost);
}

void ShrineStatsAddButton::OnClick() {
    Refresh();
    if (adReward) {
        RewardAdsManagerScript::OnAdNotAvailable.Add(this, &ShrineStatsAddButton::OnAdNotAvailable);
        RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
        if (!ads) {
            engine::Log::Warning(kOwner, ": RewardAdsManagerScript is missing.");
            RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &ShrineStatsAddButton::OnAdNotAvailable);
            return;
        }
        engine::Ref<ShrineStatsAddButton> self = this;
        ads->ShowAd([self] {
            if (self) self->GrantShinju();
        });
        return;
    }
    // Having exactly the price is enough: 750 Chings buy at 750, 749 only bring the message.
    if (StoredInt(ChingsAndDivineChings::kChings) < upgradeCost) {
        NotificationCentre::ShowMessage(std::string(kNotEnoughChings));
        return;
    }
    // The price and the Shinju it buys are one write: a purchase is never half made.
    engine::Prefs::Batch batch;
    // A present player pays through the store and the wallet then updates from it; in the main
    // menu DecreaseChings takes the price.
    if (engine::GameObject* player = PlayerEvents::Player.get()) {
        Prefs::SetInt(ChingsAndDivineChings::kChings, StoredInt(ChingsAndDivineChings::kChings) - upgradeCost);
        if (auto* wallet = player->GetComponent<ChingsAndDivineChings>()) wallet->UpdateValues();
    } else if (MainMenuScript* menu = mainMenuScript.get()) {
        menu->DecreaseChings(upgradeCost);
    } else {
        // Nothing here can take the price: no Shinju is given for nothing.
        engine::Log::Warning(kOwner, ": neither the player nor the main menu can take the price; nothing is bought");
        return;
    }
    // Runs while the batch opened above is still in scope; ending that batch earlier would part
    // the price from the Shinju.
    GrantShinju();
}

void ShrineStatsAddButton::GrantShinju() {
    {
        // The ad path arrives with no batch open, so the Shinju and the count need one of their
        // own.
        engine::Prefs::Batch batch;
        Prefs::SetInt(UramiAndShinju::kShinju, StoredInt(UramiAndShinju::kShinju) + 1);
        Prefs::SetInt(kStatsAddCount, statsAddCount + 1);
    }
    if (PlayerLevelUpgradeSystem* page = playerLevelUpgradeSystem.get()) {
        // The order matters: numbers come from the store first, then the texts are made from those
        // numbers.
        page->UpdateAllIntegerValuesFromPlayerPrefs();
        page->UpdateAllTextValuesFromIntegerValues();
        page->ResetButtons();
    }
    // Must follow the stored count: a purchase that raises it from 5 to 6 moves the price from 750
    // to 1500.
    Refresh();
    NotificationCentre::ShowMessage(std::string(kShinjuAdded));
}

void ShrineStatsAddButton::OnAdNotAvailable(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &ShrineStatsAddButton::OnAdNotAvailable);
}

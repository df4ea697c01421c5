// The repair page: a damaged sword restored to its full durability for Chings, and the reminder on the menu
// while any sword is damaged.
#include "app/ChingsAndDivineChings.h"
#include "app/NotificationCentre.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/store/Prefs.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyUi.h"
#include "player/SwordStorageSystem.h"

using engine::Prefs;
using smithy_ui::SetActive;
using smithy_ui::SetText;

namespace {

int Chings() { return Prefs::GetInt(ChingsAndDivineChings::kChings); }

}  // namespace

// The product is kept in single precision before the subtraction: 15 of 50 then costs 70, not 69.
int SmithyShop::RepairPrice(float durabilityFraction) {
    const float product = durabilityFraction * 100.0f;
    const float price = 100.0f - product;
    return int(price);
}

void SmithyShop::OnRepairPanelSwordItemBlockClicked(Type weaponType, int StorageIndex, float durabilityFraction) {
    const int price = RepairPrice(durabilityFraction);
    if (Chings() < price) {
        smithy_ui::Flash(SwordRepairPanelChingsGlow);
        PlayError();
    } else {
        PlayAudio2D(OnSwordItemBlockClickSound, kClickVolume);
        {
            // The payment and the repair land together or not at all.
            engine::Prefs::Batch batch;
            Prefs::SetInt(ChingsAndDivineChings::kChings, Chings() - price);
            SwordStorageSystem::MaximizeDurabilityOfWeapon(StorageIndex);
        }
        SetText(SwordRepairPanelChingsText, engine::Str(Chings()));
        // The HUD bar shows the weapon in hand, which may be another sword.
        engine::GameObject* player = Player.get();
        if (auto* weapons = player ? player->GetComponent<WeaponManager>() : nullptr) weapons->SetWeaponsDurabilityBar();
        switch (weaponType) {
            case Type::TwinSwords: OnRepairPanelDualKatanaCategoryButtonClick(); break;
            case Type::GreatSword: OnRepairPanelGreatKatanaCategoryButtonClick(); break;
            default: OnRepairPanelKatanaCategoryButtonClick(); break;
        }
        SetRepairNotificationIcon();
        NotificationCentre::ShowMessage(std::string(kKatanaRepaired));
    }
    if (!SmithyTutorialDone) {
        SendTutorialEvent(kRepairTutorialDone);
        StartUpgradeMenuButtonTutorial();
    }
}

void SmithyShop::SetRepairNotificationIcon() {
    SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    if (!swords) {
        SetActive(RepairNotificationImage, false);
        return;
    }
    const bool tutorialWear = !Valueset && Prefs::GetInt(kSmithyTutorial) != 1;
    const std::size_t count = std::min(swords->InventorySwords.size(), swords->WeaponsDurability.size());
    // Katanas first, then dual and great katanas: the first damaged sword shows the reminder.
    for (const Type pass : {Type::Sword, Type::TwinSwords, Type::GreatSword}) {
        for (std::size_t i = 0; i < count; ++i) {
            const Name name = swords->InventorySwords[i];
            if (ReturnWeaponType(name) != pass) continue;
            // The tutorial's sword is worn in memory only: leaving the level before the repair leaves the save as
            // the set-up stored it.
            if (pass == Type::Sword && tutorialWear && !Valueset) {
                swords->WeaponsDurability[i] = kTutorialShownDurability;
                Valueset = true;
            }
            if (swords->WeaponsDurability[i] < SwordStorageSystem::WeaponsMaximumDurability[std::size_t(name)]) {
                SetActive(RepairNotificationImage, true);
                return;
            }
        }
    }
    SetActive(RepairNotificationImage, false);
}

void SmithyShop::RepairPanelShowAd() {
    ClaimAd(&SmithyShop::IncreaseChingsOnAdRepairPanel,
            &SmithyShop::RemoveOnAdCompletedListenerForIncreaseChingsOnRepairPanel);
}

void SmithyShop::IncreaseChingsOnAdRepairPanel() {
    CreditAdChings();
    SetText(SwordRepairPanelChingsText, engine::Str(Chings()));
}

void SmithyShop::RemoveOnAdCompletedListenerForIncreaseChingsOnRepairPanel(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this,
                                                    &SmithyShop::RemoveOnAdCompletedListenerForIncreaseChingsOnRepairPanel);
}

// The smithy tutorial: until its first upgrade press a barrier closes the way on, and inside the shop a hand
// points from the Repair tab to a worn sword, the Upgrade tab, the great katanas, the Green motis, the Upgrade
// button and Exit.
#include "app/ChingsAndDivineChings.h"
#include "app/GameServices.h"
#include "bosses/DestroyBlockedPath.h"
#include "platform/animation/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyUi.h"
#include "player/SwordStorageSystem.h"
#include "world/LootItems.h"

using engine::Prefs;
using smithy_ui::SetActive;

void SmithyShop::SendTutorialEvent(std::string_view name) { GameServices().Analytics().LogEvent(std::string(name)); }

// ---- the set-up ------------------------------------------------------------------------------------------------------

void SmithyShop::TutorialSetUp() {
    if (Prefs::GetInt(kSmithyTutorial) == 1) {
        if (engine::GameObject* barrier = BlockedPathForTutorial.get())
            if (auto* path = barrier->GetComponent<DestroyBlockedPath>()) path->DestroyMe();
        return;
    }
    Valueset = false;
    SmithyTutorialDone = false;
    SetActive(BlockedPathForTutorial, true);
    if (Prefs::GetInt(kTutorialShowed) != 1) return;
    engine::Prefs::Batch batch;
    // The tutorial needs three Green motis; a larger stock is the player's and stays.
    const std::string_view green = loot::Info(loot::LootItems::GreenMoti).key;
    if (Prefs::GetInt(green) < kTutorialGreenMotis) Prefs::SetInt(green, kTutorialGreenMotis);
    SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    if (swords && swords->WeaponsDurability.size() > 1) {
        swords->WeaponsDurability[1] = kTutorialStoredDurability;
        Prefs::SetInt(SwordStorageSystem::WeaponDurabilityKey(1), kTutorialStoredDurability);
    }
}

// ---- the hand --------------------------------------------------------------------------------------------------------

// 80 units above the target's anchor, then carried by the shop menu's parent so that it draws over the menu and
// the menu's fading alpha does not fade it.
void SmithyShop::PlaceTutorialHand(engine::GameObject* target) {
    engine::GameObject* hand = TutorialHand.get();
    if (!hand || !target) return;
    // A row built in this frame gets its place in the list only at the frame's layout: it takes it now, so that
    // the hand, which then leaves it, points at where the row will stand.
    if (engine::Transform* list = target->transform().parent())
        if (auto* layout = list->gameObject().GetComponent<engine::LayoutGroup>()) layout->LayoutNow();
    hand->transform().SetParent(&target->transform(), false);
    if (auto* rect = hand->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kHandAboveTarget);
    if (engine::CanvasGroup* menu = SmithyShopMenu.get())
        if (engine::Transform* above = menu->transform().parent()) hand->transform().SetParent(above, true);
    hand->SetActive(true);
    if (auto* animator = hand->GetComponent<engine::Animator>()) animator->Play(kScaleUpAndDownLoop);
}

void SmithyShop::OnFadeInEnded() {
    if (SmithyTutorialDone) return;
    StartRepairMenuButtonTutorial();
    SendTutorialEvent(kRepairTutorialStarted);
}

void SmithyShop::StartRepairMenuButtonTutorial() {
    if (engine::Button* button = RepairButton.get()) PlaceTutorialHand(&button->gameObject());
    if (Prefs::GetInt(ChingsAndDivineChings::kChings) <= kTutorialChingsTopUpAtMost) {
        engine::Prefs::Batch batch;
        Prefs::SetInt(ChingsAndDivineChings::kChings, kTutorialChings);
    }
}

// A delayed call by name: it runs even when the player has left the page meanwhile.
void SmithyShop::StartRepairSwordPanelTutorial() {
    if (SmithyTutorialDone) return;
    engine::GameObject* content = RepairPanelSwordListScrollViewContent.get();
    if (!content) return;
    if (content->transform().childCount() < 2) WearKatanasForTheTutorial();
    if (content->transform().childCount() < 2) {
        StartUpgradeMenuButtonTutorial();
        return;
    }
    PlaceTutorialHand(&content->transform().GetChild(1)->gameObject());
}

// Every katana is worn in memory, the list rebuilt after each, until a row offers a repair.
void SmithyShop::WearKatanasForTheTutorial() {
    SwordStorageSystem* swords = SwordStorageSystem::instance.get();
    if (!swords) return;
    const std::size_t count = std::min(swords->InventorySwords.size(), swords->WeaponsDurability.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (ReturnWeaponType(swords->InventorySwords[i]) != Type::Sword) continue;
        swords->WeaponsDurability[i] = kTutorialShownDurability;
        OnRepairPanelKatanaCategoryButtonClick();
    }
}

void SmithyShop::StartUpgradeMenuButtonTutorial() {
    if (engine::Button* button = UpgradeButton.get()) PlaceTutorialHand(&button->gameObject());
}

void SmithyShop::StartGreatSwordCategoryButtonTutorial() {
    if (engine::Button* button = UpgradePanelGreatKatanaCategoryButton.get()) PlaceTutorialHand(&button->gameObject());
}

// With no great katana to show, the hand stays on the category button.
void SmithyShop::StartGreatSwordUpgradePanelTutorial() {
    engine::GameObject* content = UpgradePanelSwordListScrollViewContent.get();
    if (!content || content->transform().childCount() < 2) return;
    PlaceTutorialHand(&content->transform().GetChild(1)->gameObject());
}

void SmithyShop::StartGreenMotiInfuseButtonTutorial() {
    SetActive(TutorialHand, false);
    SetActive(InfuseButtonTutorialHand, true);
}

void SmithyShop::StartUpgradeSwordButtonTutorial() {
    SetActive(InfuseButtonTutorialHand, false);
    if (engine::Button* button = SwordUpgradePanelUpgradeButton.get()) PlaceTutorialHand(&button->gameObject());
}

void SmithyShop::StartCloseButtonTutorial() {
    SetActive(InfuseButtonTutorialHand, false);
    if (engine::Button* button = ExitButton.get()) PlaceTutorialHand(&button->gameObject());
}

void SmithyShop::FinishSmithyShopTutorial() {
    SmithyTutorialDone = true;
    Prefs::SetInt(kSmithyTutorial, 1);
    if (engine::GameObject* barrier = BlockedPathForTutorial.get())
        if (auto* path = barrier->GetComponent<DestroyBlockedPath>()) path->DestroyMe();
}

// The upgrade page's sword view: three moti slots carrying the imprint of the sword an upgrade makes, the working
// stock of motis, and the upgrade for Chings; a rewarded ad pays Chings.
#include "app/ChingsAndDivineChings.h"
#include "app/NotificationCentre.h"
#include "app/services/RewardAdsManagerScript.h"
#include "menus/SwordDisplayTable.h"
#include "platform/localization/Localization.h"
#include "platform/store/Prefs.h"
#include "progression/SmithyShop.h"
#include "progression/SmithyUi.h"
#include "player/SwordStorageSystem.h"
#include "world/LootItems.h"

using engine::Prefs;
using smithy_ui::SetActive;
using smithy_ui::SetInteractable;
using smithy_ui::SetText;

namespace {

// These words are compared with the slot colours WeaponManager returns and searched for in the
// slot objects' names, so all three places must spell them alike.
constexpr std::string_view kGreen = "Green";
constexpr std::string_view kBlue = "Blue";
constexpr std::string_view kYellow = "Yellow";

// The moti stock's stored keys are the loot's counters.
std::string_view StockKey(std::string_view colour) {
    using loot::LootItems;
    // Yellow is the fallback: any word other than Green or Blue ends at the yellow counter.
    const LootItems kind = colour == kGreen ? LootItems::GreenMoti : colour == kBlue ? LootItems::BlueMoti : LootItems::YellowMoti;
    return loot::Info(kind).key;
}

int Chings() { return Prefs::GetInt(ChingsAndDivineChings::kChings); }

// A slot's colour is in its object's name; it is filled while its first child shows.
bool HasColour(const engine::GameObject* slot, std::string_view colour) {
    // The word may stand anywhere in the name, so text around it does no harm. A missing slot has
    // no colour.
    return slot && slot->name().find(colour) != std::string::npos;
}

// Null for a missing slot as well as for one without children, so IsFilled reads both as empty and
// Fill does nothing on them.
engine::GameObject* Moti(const engine::GameObject* slot) {
    if (!slot || slot->transform().childCount() == 0) return nullptr;
    return &slot->transform().GetChild(0)->gameObject();
}

bool IsFilled(const engine::GameObject* slot) {
    const engine::GameObject* moti = Moti(slot);
    // Asks for the moti's own flag, so the answer does not change when a panel above it is hidden.
    return moti && moti->activeSelf();
}

void Fill(engine::GameObject* slot, bool filled) {
    if (engine::GameObject* moti = Moti(slot)) moti->SetActive(filled);
}

}  // namespace

// The cost of leaving the given level: 100 from level 1 to 2, 300 from 2 to 3. Zero means there is
// no upgrade to price, and both ShowUpgradeCost and the Upgrade button's handler test for it.
int SmithyShop::UpgradeCost(int level) {
    switch (level) {
        case 1: return 100;
        case 2: return 300;
        case 3: return 600;
        default: return 0;
    }
}

// The pointers are read afresh on each call, since opening a sword replaces the slots. An entry
// can be null, which the helpers above accept.
std::array<engine::GameObject*, 3> SmithyShop::Slots() const {
    return {WeaponSlot1.get(), WeaponSlot2.get(), WeaponSlot3.get()};
}

// Returns the member itself and not a copy, so that Infuse can count it down through this call. As
// in StockKey, any other word means yellow.
int& SmithyShop::WorkingStock(std::string_view colour) {
    return colour == kGreen ? GreenMotiQuantity : colour == kBlue ? BlueMotiQuantity : YellowMotiQuantity;
}

void SmithyShop::ShowWorkingStock() {
    SetText(GreenMotiQuantityText, engine::Str(GreenMotiQuantity));
    SetText(BlueMotiQuantityText, engine::Str(BlueMotiQuantity));
    SetText(YellowMotiQuantityText, engine::Str(YellowMotiQuantity));
}

// ---- showing a sword -------------------------------------------------------------------------------------------------

void SmithyShop::OnSwordItemBlockClicked(Name WeaponName, int level, int StorageIndex) {
    PlayAudio2D(OnSwordItemBlockClickSound, kClickVolume);
    // The three remembered values are what the Upgrade button works on later: the index gives the
    // next sword, the level the cost, and the storage index the sword to change.
    CurrentSelectedWeaponIndex = int(WeaponName);
    CurrentSelectedWeaponLevel = level;
    CurrentSelectedWeaponStorageIndex = StorageIndex;
    SetActive(SwordListPanel, false);
    SetActive(SwordUpgradePanel, true);
    SetText(SwordUpgradePanelChingsText, engine::Str(Chings()));

    const auto value = std::size_t(CurrentSelectedWeaponIndex);
    // A negative index becomes a very large unsigned value, so this one comparison covers both
    // ends; an unknown weapon shows 0 instead of reading outside the tables.
    const bool known = value < std::size_t(WeaponManager::kWeaponNameCount);
    SetText(SwordUpgradePanelSwordPanelLevelText, engine::Str(level));
    SetText(SwordUpgradePanelCurrentLevelText, engine::Str(level));
    SetText(SwordUpgradePanelSwordCurrentDurabilityText,
            engine::Str(known ? SwordStorageSystem::WeaponsMaximumDurability[value] : 0));
    SetText(SwordUpgradePanelSwordCurrentAttackPowerText, engine::Str(known ? WeaponManager::WeaponsAttackPower[value] : 0));
    SetActive(SwordUpgradePanelLevelNextValuePanel, false);
    SetActive(SwordUpgradePanelDurabilityNextValuePanel, false);
    SetActive(SwordUpgradePanelAttackPowerNextValuePanel, false);

    engine::GameObject* slotsPanel = SwordUpgradePanelSwordPanelMotiSlotsPanel.get();
    // The slots of the sword shown before are removed first; otherwise its motis would stay beside
    // the new ones.
    smithy_ui::ClearChildrenExcept(slotsPanel, {});
    // The working stock starts from the stored counts each time a sword is opened, so motis
    // infused into another sword without upgrading it are back.
    GreenMotiQuantity = Prefs::GetInt(StockKey(kGreen));
    BlueMotiQuantity = Prefs::GetInt(StockKey(kBlue));
    YellowMotiQuantity = Prefs::GetInt(StockKey(kYellow));
    ShowWorkingStock();
    // The view starts closed, with the marker on and the Upgrade button off. Only the upgradeable
    // path at the end takes the marker away, and the button waits until all slots are filled.
    SetInteractable(SwordUpgradePanelUpgradeButton, false);
    SetActive(FullyUpgradedMarker, true);
    if (WeaponName != Name::None)
        if (engine::Image* picture = SwordUpgradePanelSwordPanelSwordImage.get())
            picture->SetSpriteByName(AllSwordSprites, SwordDisplayTable::CardOf(WeaponName).swordPicture);

    // An upgradeable sword shows the empty imprint of the sword it becomes; any other its own imprint, filled.
    const bool upgradeable = CurrentSelectedWeaponIndex >= 2 && level <= 2;
    // The addresses of the three members let one loop assign them by position.
    engine::Ref<engine::GameObject>* slots[] = {&WeaponSlot1, &WeaponSlot2, &WeaponSlot3};
    for (int position = 0; position < 3; ++position) {
        // A sword of index 5 at level 1 asks for the imprint of 6, the sword it becomes; at level
        // 3 it asks for that of 5 itself.
        const std::string colour = WeaponManager::ReturnWeaponMotiSlotsArrayByWeaponIndex(
            upgradeable ? CurrentSelectedWeaponIndex + 1 : CurrentSelectedWeaponIndex, position);
        const engine::Template& slotTemplate = colour == kGreen ? GreenMotiSlot : colour == kBlue ? BlueMotiSlot : YellowMotiSlot;
        // Without a template or a panel the slot is null, and the member is set to null too, so it
        // does not keep pointing at a slot of the previous sword.
        engine::GameObject* slot =
            slotTemplate && slotsPanel ? engine::Instantiate(slotTemplate, &slotsPanel->transform()) : nullptr;
        *slots[position] = slot;
        if (slot && !upgradeable) Fill(slot, true);
    }

    // A sword that cannot go further has nothing to infuse or reset, so the buttons are closed
    // outright and the marker stays on.
    if (!upgradeable) {
        for (const engine::Ref<engine::Button>* button :
             {&GreenMotiInfuseButton, &BlueMotiInfuseButton, &YellowMotiInfuseButton, &ResetButton})
            SetInteractable(*button, false);
        return;
    }
    // These checks look at the slots and the working stock, so they must come after the loop that
    // creates the slots.
    SetInfuseButtonsAvailability();
    SetResetButtonAvailability();
    ShowUpgradeCost();
    SetActive(FullyUpgradedMarker, false);
    if (!SmithyTutorialDone) StartGreenMotiInfuseButtonTutorial();
}

// The cost of the shown level on the Upgrade button, and the balance in red while it does not cover it (white
// again once it does).
void SmithyShop::ShowUpgradeCost() {
    const int cost = UpgradeCost(CurrentSelectedWeaponLevel);
    // At cost 0 the old text and colour are left as they are.
    if (cost == 0) return;
    SetText(SwordUpgradePanelUpgradeButtonChingsValueText, engine::Str(cost));
    // The colour is decided from the stored balance and not from the text, so it is right after an
    // ad's reward as well.
    if (engine::Text* balance = SwordUpgradePanelChingsText.get())
        balance->color = Chings() < cost ? kShortOfChings : engine::Color::White();
}

// ---- infusing --------------------------------------------------------------------------------------------------------

void SmithyShop::SetInfuseButtonAvailability(const engine::Ref<engine::Button>& button, std::string_view colour) {
    bool emptySlot = false;
    // Both conditions are needed: with 2 green motis in stock but every green slot filled the
    // button stays closed, and so it does with an empty green slot and a stock of 0.
    for (const engine::GameObject* slot : Slots()) emptySlot = emptySlot || (HasColour(slot, colour) && !IsFilled(slot));
    SetInteractable(button, WorkingStock(colour) > 0 && emptySlot);
}

void SmithyShop::SetGreenInfuseButtonAvailability() { SetInfuseButtonAvailability(GreenMotiInfuseButton, kGreen); }
void SmithyShop::SetBlueInfuseButtonAvailability() { SetInfuseButtonAvailability(BlueMotiInfuseButton, kBlue); }
void SmithyShop::SetYellowInfuseButtonAvailability() { SetInfuseButtonAvailability(YellowMotiInfuseButton, kYellow); }

void SmithyShop::SetInfuseButtonsAvailability() {
    SetGreenInfuseButtonAvailability();
    SetBlueInfuseButtonAvailability();
    SetYellowInfuseButtonAvailability();
}

// One filled slot is enough to open Reset; with none there is nothing to take back.
void SmithyShop::SetResetButtonAvailability() {
    bool filled = false;
    for (const engine::GameObject* slot : Slots()) filled = filled || IsFilled(slot);
    SetInteractable(ResetButton, filled);
}

// Fills the first empty slot of the colour; returns its position, or -1 when there is none.
int SmithyShop::Infuse(std::string_view colour) {
    // The buttons are closed at an empty stock; a call by name then infuses nothing either, so that no upgrade
    // stores a negative stock.
    if (WorkingStock(colour) <= 0) return -1;
    const std::array<engine::GameObject*, 3> slots = Slots();
    for (int position = 0; position < 3; ++position) {
        engine::GameObject* slot = slots[std::size_t(position)];
        if (!HasColour(slot, colour) || IsFilled(slot)) continue;
        Fill(slot, true);
        // Only the working number falls; the store keeps its count until the upgrade. With 3
        // stored, one infusion shows 2 while 3 remain stored, which is what lets Reset give the
        // moti back.
        --WorkingStock(colour);
        ShowWorkingStock();
        // The checks run after the slot is filled and the stock counted down, because they read
        // both; earlier they could leave a button open for a slot just used.
        SetInfuseButtonsAvailability();
        SetResetButtonAvailability();
        CheckIfToShowNextUpgradeValues();
        return position;
    }
    return -1;
}

void SmithyShop::OnGreenMotiInfuseButtonClick() {
    // Slots fill from the front, so position 2 is the last one. If all three are green, the first
    // two presses return 0 and 1 and the hand moves on at the third.
    if (Infuse(kGreen) == 2 && !SmithyTutorialDone) StartUpgradeSwordButtonTutorial();
}

void SmithyShop::OnBlueMotiInfuseButtonClick() { Infuse(kBlue); }
void SmithyShop::OnYellowMotiInfuseButtonClick() { Infuse(kYellow); }

// Called after each infusion, it leaves the view alone until all three slots are filled. A slot
// that is missing counts as empty, so the Upgrade button then stays closed.
void SmithyShop::CheckIfToShowNextUpgradeValues() {
    if (CurrentSelectedWeaponLevel > 2) return;
    for (const engine::GameObject* slot : Slots())
        if (!IsFilled(slot)) return;
    const auto next = std::size_t(CurrentSelectedWeaponIndex + 1);
    // The next values come from the row after the current sword, so the last name in the table has
    // none to show.
    if (next >= std::size_t(WeaponManager::kWeaponNameCount)) return;
    SetText(SwordUpgradePanelNextLevelText, engine::Str(CurrentSelectedWeaponLevel + 1));
    SetText(SwordUpgradePanelSwordNextDurabilityText, engine::Str(SwordStorageSystem::WeaponsMaximumDurability[next]));
    SetText(SwordUpgradePanelSwordNextAttackPowerText, engine::Str(WeaponManager::WeaponsAttackPower[next]));
    SetActive(SwordUpgradePanelLevelNextValuePanel, true);
    SetActive(SwordUpgradePanelDurabilityNextValuePanel, true);
    SetActive(SwordUpgradePanelAttackPowerNextValuePanel, true);
    // Chings play no part in opening the button; the balance is compared with the cost when it is
    // pressed.
    SetInteractable(SwordUpgradePanelUpgradeButton, true);
}

void SmithyShop::OnMotiesResetButtonClick() {
    for (engine::GameObject* slot : Slots()) Fill(slot, false);
    // Reading the stored counts again is enough to undo the infusions, because infusing never
    // writes to the store.
    GreenMotiQuantity = Prefs::GetInt(StockKey(kGreen));
    BlueMotiQuantity = Prefs::GetInt(StockKey(kBlue));
    YellowMotiQuantity = Prefs::GetInt(StockKey(kYellow));
    ShowWorkingStock();
    // The slots are emptied and the stock restored before these checks, so Reset closes and the
    // colours with stock and a slot open again.
    SetResetButtonAvailability();
    SetInfuseButtonsAvailability();
    SetActive(SwordUpgradePanelLevelNextValuePanel, false);
    SetActive(SwordUpgradePanelDurabilityNextValuePanel, false);
    SetActive(SwordUpgradePanelAttackPowerNextValuePanel, false);
    // With the slots empty the requirement is no longer met, so the button closes together with
    // the preview values.
    SetInteractable(SwordUpgradePanelUpgradeButton, false);
}

// ---- the upgrade -----------------------------------------------------------------------------------------------------

void SmithyShop::OnSwordUpgradePanelUpgradeButtonClick() {
    const int cost = UpgradeCost(CurrentSelectedWeaponLevel);
    // At cost 0 neither the upgrade nor the refusal runs, only the tutorial step at the end.
    if (cost > 0) {
        if (Chings() < cost) {
            smithy_ui::Flash(SwordUpgradePanelChingsGlow);
            PlayError();
        } else {
            {
                // Sword, payment and the spent motis land together or not at all.
                engine::Prefs::Batch batch;
                SwordStorageSystem::UpgradeSword(CurrentSelectedWeaponStorageIndex);
                // From level 1 with 250 Chings this stores 150. The moti lines after it store the
                // working numbers, which the infusions have already reduced, so nothing more is
                // subtracted there.
                Prefs::SetInt(ChingsAndDivineChings::kChings, Chings() - cost);
                Prefs::SetInt(StockKey(kGreen), GreenMotiQuantity);
                Prefs::SetInt(StockKey(kBlue), BlueMotiQuantity);
                Prefs::SetInt(StockKey(kYellow), YellowMotiQuantity);
            }
            // Opens the view again on the sword just made, after the batch has closed, so that its
            // slots, stock and balance match the new state. Going from level 2 to 3 brings up the
            // filled imprint and the marker.
            OnSwordItemBlockClicked(Name(CurrentSelectedWeaponIndex + 1), CurrentSelectedWeaponLevel + 1,
                                    CurrentSelectedWeaponStorageIndex);
            NotificationCentre::ShowMessage(engine::Localization::GetPhrase(kWeaponUpgradedPhrase));
        }
    }
    // This runs after any press, also one refused for lack of Chings, so the player cannot get
    // stuck in the tutorial. The hand is sent to Exit first, then the tutorial is recorded as
    // done.
    if (!SmithyTutorialDone) {
        SendTutorialEvent(kUpgradeTutorialDone);
        StartCloseButtonTutorial();
        FinishSmithyShopTutorial();
    }
}

// ---- the rewarded ads of the upgrade and repair pages ------------------------------------------------------------------

void SmithyShop::ClaimAd(void (SmithyShop::*credit)(), void (SmithyShop::*unsubscribe)(RewardAdsManagerScript&)) {
    // The listener is added before the ad is requested, so a report of no ad during that call is
    // heard too. If the manager is missing, it is removed again before leaving.
    RewardAdsManagerScript::OnAdNotAvailable.Add(this, unsubscribe);
    RewardAdsManagerScript* ads = RewardAdsManagerScript::Instance.get();
    if (!ads) {
        engine::Log::Warning("SmithyShop: RewardAdsManagerScript is missing.");
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, unsubscribe);
        return;
    }
    // A reward that arrives after the smith is gone (a scene change during the ad) pays nothing.
    const engine::Ref<SmithyShop> self = this;
    // The callback holds the reference and a method pointer instead of a bare this, and looks the
    // smith up when the reward arrives.
    ads->ShowAd([self, credit] {
        if (SmithyShop* smith = self.get()) (smith->*credit)();
    });
}

void SmithyShop::CreditAdChings() {
    NotificationCentre::ShowMessage(engine::Str(ChingsToGiveOnWatchAd, kChingsAdded));
    engine::Prefs::Batch batch;
    // The balance is read at the moment of payment, so Chings gained or spent while the ad ran are
    // kept.
    Prefs::SetInt(ChingsAndDivineChings::kChings, Chings() + ChingsToGiveOnWatchAd);
}

void SmithyShop::UpgradePanelShowAd() {
    ClaimAd(&SmithyShop::IncreaseChingsOnAdUpgradePanel,
            &SmithyShop::RemoveOnAdCompletedListenerForIncreaseChingsOnUpgradePanel);
}

void SmithyShop::IncreaseChingsOnAdUpgradePanel() {
    // The payment comes first because both lines after it read the stored balance: one shows the
    // new sum, the other turns it white if it now covers the cost. The Upgrade button needs no
    // change, as it depends on the slots.
    CreditAdChings();
    SetText(SwordUpgradePanelChingsText, engine::Str(Chings()));
    ShowUpgradeCost();
}

// It takes the manager to match the event's signature and removes itself, so a report that no ad
// is available ends this subscription. Removal must name the same method that ClaimAd added.
void SmithyShop::RemoveOnAdCompletedListenerForIncreaseChingsOnUpgradePanel(RewardAdsManagerScript&) {
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this,
                                                    &SmithyShop::RemoveOnAdCompletedListenerForIncreaseChingsOnUpgradePanel);
}

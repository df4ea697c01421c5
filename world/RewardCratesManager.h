#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/ui/Sprite.h"
#include "world/LootItems.h"
#include "world/RewardTimes.h"

namespace engine {
class AudioSource;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class ExtraRewardCrates;
class MainMenuScript;
class RewardAdsManagerScript;

// The main menu's three crate slots, filled in order from the main crate list. A crate in a slot unlocks on a
// real-time timer whose end is fixed when the crate enters the slot: one unlocks at a time for free, a second
// in parallel after a rewarded ad; an ad skips time off an unlock, a Divine Ching ends it at once. What a crate
// gives is drawn the first time its information panel opens and kept per slot; opening a ready crate plays
// the crate stage, shows one card per item, takes the crate from its slot and moves the first extra crate in.
// It also holds the main-menu grant of a crate and the crate cards' member of the main-menu grant.
class RewardCratesManager : public engine::Component {
    KIRUE_ENTRY_POINTS(RewardCratesManager, engine::Component)
public:
    using TimeType = reward_times::TimeType;
    using LootItems = loot::LootItems;

    static constexpr int kSlots = 3;
    static constexpr int kEmptySlot = 999;
    static constexpr int kMaxItems = 3;
    // A crate not started shows this many units of the unlock's unit, whatever the unlock takes.
    static constexpr int kShownUnitsBeforeStart = 4;
    static constexpr double kStageSeconds = 6;
    static constexpr double kAfterFadeInSeconds = 0.4;
    static constexpr double kAfterOpeningSeconds = 0.1;
    static constexpr double kClaimShownSeconds = 0.5;
    static constexpr double kClaimedShownSeconds = 2;

    // Stored keys: the slot's digit first ("0CrateListIndex") or last ("EndTimeCrate0").
    static constexpr std::string_view kCrateListIndex = "CrateListIndex";
    static constexpr std::string_view kEndTimeCrate = "EndTimeCrate";
    static constexpr std::string_view kTimeStartedCrate = "TimeStartedCrate";
    static constexpr std::string_view kNumberOfRewardItemsToGive = "NumberOfRewardItemsToGive";
    static constexpr std::string_view kCrateRewardItem = "CrateRewardItem";
    static constexpr std::string_view kCrateRewardItemQuantity = "CrateRewardItemQuantity";

    static constexpr std::string_view kCrateAddedToast = "Special Reward Crate Added";
    static constexpr std::string_view kCrateUnlockedToast = "Crate Unlocked";
    static constexpr std::string_view kVariablesEvent = "Variables";
    static constexpr std::string_view kRewardCratesParameter = "RewardCrates";
    static constexpr std::string_view kFlipAnimation = "FlipGameObjectAnim";

    static std::string ListIndexKey(int slot);
    static std::string EndTimeKey(int slot);
    static std::string StartedKey(int slot);
    static std::string ItemCountKey(int slot);
    static std::string ItemKey(int slot, int item);
    static std::string ItemQuantityKey(int slot, int item);

    enum class SlotState { Empty, Waiting, Unlocking, Ready };

    // ---- settings ----------------------------------------------------------------------------------------
    TimeType timeTypeForTimeCounter = TimeType::Minutes;
    int TimeCounterValue = 5;
    TimeType timeTypeForAdReward = TimeType::Minutes;
    int AdRewardValue = 5;
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;
    engine::AudioClipRef TimerStartEndSound;
    // By kind: common, special, premium.
    std::array<engine::SpriteRef, 3> CrateLockedSprites;
    std::array<engine::SpriteRef, 3> CrateUnlockedSprites;
    std::vector<engine::SpriteRef> CrateClosedSprites;
    std::vector<engine::SpriteRef> CrateOpenedSprites;
    // Named after the kinds' value names.
    std::vector<engine::SpriteRef> RewardItemsSprites;

    // ---- the slots ---------------------------------------------------------------------------------------
    std::array<engine::Ref<engine::Button>, kSlots> AllRewardCrates;
    std::array<engine::Ref<engine::GameObject>, kSlots> CrateLockedImages;
    std::array<engine::Ref<engine::GameObject>, kSlots> CrateUnlockedImages;
    std::array<engine::Ref<engine::GameObject>, kSlots> NotificationIcons;
    std::array<engine::Ref<engine::GameObject>, kSlots> UpperTextsPanel;
    std::array<engine::Ref<engine::GameObject>, kSlots> VFXS;
    std::array<engine::Ref<engine::Text>, kSlots> UpperTexts;
    std::array<engine::Ref<engine::Text>, kSlots> LowerTexts;

    // ---- the information panel ---------------------------------------------------------------------------
    engine::Ref<engine::GameObject> RewardCrateInfoPanel;
    engine::Ref<engine::Text> CrateHeadingText;
    engine::Ref<engine::Image> RewardCrateClosedImage;
    engine::Ref<engine::Button> RewardCrateInfoPanelCloseButton;
    engine::Ref<engine::Button> UnlockCrateButton;
    engine::Ref<engine::Text> UnlockCrateButtonText;
    engine::Ref<engine::Button> OpenCrateWithDCButton;
    // The ad icon on the unlock button.
    engine::Ref<engine::GameObject> AdImage;
    engine::Ref<engine::Text> RewardCrateInfoPanelRemainingTimeText;
    // The contents preview.
    std::array<engine::Ref<engine::GameObject>, kMaxItems> RewardsItems;
    std::array<engine::Ref<engine::Image>, kMaxItems> RewardItemsImages;
    std::array<engine::Ref<engine::Text>, kMaxItems> RewardItemsQuantityText;
    engine::Ref<engine::Text> CardsToGiveQuantity;

    // ---- the opening -------------------------------------------------------------------------------------
    // The menu's canvas, hidden while the crate stage shows.
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> CrateSetup;
    // The stage's crates by kind.
    std::array<engine::Ref<engine::GameObject>, 3> AllSetupCrates;
    engine::Ref<engine::AudioSource> BackgroundMusic;
    engine::Ref<engine::Image> FadeInFadeOutImage;
    engine::Ref<engine::GameObject> RewardCrateOpenedPanel;
    engine::Ref<engine::Image> RewardCrateOpenedImage;
    std::array<engine::Ref<engine::Button>, kMaxItems> Cards;
    std::array<engine::Ref<engine::GameObject>, kMaxItems> OpenedCardPanels;
    std::array<engine::Ref<engine::Text>, kMaxItems> CardsItemHeading;
    std::array<engine::Ref<engine::Image>, kMaxItems> CardsItemImage;
    std::array<engine::Ref<engine::Text>, kMaxItems> CardsItemQuantity;
    std::array<engine::Ref<engine::Button>, kMaxItems> CardsClaimButton;
    std::array<engine::Ref<engine::GameObject>, kMaxItems> CardsClaimVFX;

    engine::Ref<MainMenuScript> mainMenuScript;
    engine::Ref<ExtraRewardCrates> extraRewardCratesScript;

    // ---- state -------------------------------------------------------------------------------------------
    std::vector<std::string> RewardCratesList;
    std::array<bool, kSlots> timeStarted{};
    std::array<bool, kSlots> timeFinished{};
    std::array<engine::DateTime, kSlots> endTime{};
    std::array<double, kSlots> timeRemaining{};  // seconds
    int currentCrateIndex = 0;
    int howManyCratesHaveStartedUnlocking = 0;
    std::array<LootItems, kMaxItems> crateRewardItem{};
    std::array<int, kMaxItems> crateRewardItemQuantity{};
    int itemsToClaim = 0;

    SlotState StateOf(int slot) const;
    // The main-list index a slot shows, kEmptySlot for none; a bad stored value reads as empty.
    static int StoredListIndex(int slot);

    // ---- the slots ---------------------------------------------------------------------------------------
    void SetCrateSlots();
    void UpdateTimerUI(int slot);
    void OpenRewardInfoPanel(int crateIndex);
    void CloseRewardInfoPanel();
    void SetRewardCrateInfoPanel();
    void OnUnlockCrateButtonClick();
    void StartTimer();
    void StartTimerWithAd();
    void DecreaseTime();
    void OpenCrateWithDC();
    // The main-menu grant of one crate: into the main list while it holds fewer than three, else beside the
    // slots in the extra list, as a level's crate goes.
    void AddCrate(const std::string& crateName);
    void UpdatePlayerPrefs();
    void RemoveCrate(int crateIndex);

    // ---- contents and opening ----------------------------------------------------------------------------
    void SetRandomItemsForCrate(int crateIndex);
    // The opening sequence of the current slot's ready crate.
    engine::Routine GiveReward();
    // The crate cards' member of the main-menu grant.
    void GiveReward(LootItems lootItem, int Quantity);
    void OpenCrateOpenedPanel();
    void OnCardClick(int card);
    void OnCardClaimClick(int card);
    engine::Routine CloseCrateOpenedPanel();

    void Start() override;
    void Update() override;

private:
    void SetSlotShown(int slot);
    void ShowReady(int slot);
    void ShowPreview();
    engine::DateTime UnlockEnd(const engine::DateTime& from) const;
    std::string Phrase(std::string_view key) const;
    bool HoldsCrate(int slot, std::string_view action) const;
    std::string KindOfSlot(int slot) const;
    void RequestAd(void (RewardCratesManager::*reward)());
    void RemoveOnAdNotAvailable(RewardAdsManagerScript& manager);
    void PlayTimerSound();
    engine::Routine ClaimCard(int card);
    engine::Routine Fade(engine::Ref<engine::Image> image, bool in);
    // Step 3 of the opening, one store batch: the crate's items, its slot, the list and the moved extra crate.
    void TakeCrateFromSlot(int slot);
    void LoadOrDrawItems(int slot, bool drawWhenMissing);

    std::array<bool, kSlots> m_slotOpensPanel{};
    bool m_opening = false;
};

// The crate grant, the list's save and removal and the unlock's start stay off the table: the extra crates on
// the same object answer to the same names, and a call by name reaches every component that has one.
KIRUE_ENTRIES(RewardCratesManager, KIRUE_ENTRY(RewardCratesManager, OpenRewardInfoPanel),
              KIRUE_ENTRY(RewardCratesManager, CloseRewardInfoPanel),
              KIRUE_ENTRY(RewardCratesManager, OnUnlockCrateButtonClick),
              KIRUE_ENTRY(RewardCratesManager, OpenCrateWithDC), KIRUE_ENTRY(RewardCratesManager, SetCrateSlots),
              KIRUE_ENTRY(RewardCratesManager, OnCardClick), KIRUE_ENTRY(RewardCratesManager, OnCardClaimClick),
              KIRUE_ENTRY(RewardCratesManager, StartTimerWithAd), KIRUE_ENTRY(RewardCratesManager, DecreaseTime),
              KIRUE_ENTRY(RewardCratesManager, SetRandomItemsForCrate),
              KIRUE_ENTRY(RewardCratesManager, SetRewardCrateInfoPanel))

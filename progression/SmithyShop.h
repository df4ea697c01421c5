/*
 * Declares a shop component driven from three sides: collision events record whether the player
 * touches the smith, the frame step turns that into a prompt on the screen, and button clicks
 * open, fill and close the menu. One flag holds the prompt back from the tap until the fade-out
 * has ended. Awake subscribes the buttons and hides the panels; a delayed start then looks again
 * for a missing player, moves the smith under his block and sets up the tutorial, in that order.
 * Opening the menu and choosing a tab both pass through ShowTab, which leaves at most one page and
 * one highlight on.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Color.h"
#include "platform/ui/Sprite.h"
#include "player/WeaponManager.h"
#include "world/InteractionPrompt.h"

namespace engine {
// Names are enough here, because the members hold these types through Ref and the methods take
// them by pointer or reference; a source file that calls into one of them needs its full header.
class Animator;
class Button;
class CanvasGroup;
class Image;
class MeleeInput;
class Motor;
class Text;
struct Collision;
}  // namespace engine
class PauseMenuSwordItemBlock;
class RepairMenuSwordItemBlock;
class RewardAdsManagerScript;

// A smith in a level. Against him and facing him the player gets a prompt over his head; tapping it turns the
// player to him, stills the player, hides the HUD and fades in the shop: the Upgrade tab (the sword list, then a
// sword's view with its three moti slots), the Trade tab (the trade page on its own component) and the Repair tab
// (the damaged swords with their prices). Exit fades the shop out and gives control back. The first visit of a
// save, while "SmithyTutorial" is not 1, walks the player through a repair and an upgrade behind a barrier.
class SmithyShop : public engine::Component {
    KIRUE_ENTRY_POINTS(SmithyShop, engine::Component)
public:
    using Type = WeaponManager::WeaponType;
    using Name = WeaponManager::AllWeaponNames;

    // ---- stored keys -----------------------------------------------------------------------------------------
    static constexpr std::string_view kSmithyTutorial = "SmithyTutorial";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";

    // ---- numbers and words -----------------------------------------------------------------------------------
    static constexpr double kDelayedStart = 1;
    // Added along the world axes, whichever way the smith is turned: a smith at (10, 0, 5) gets
    // the prompt's anchor at (10, 1.5, 5.7).
    static constexpr engine::Vector3 kPromptAbove{0, 1.5f, 0.7f};
    static constexpr float kClickVolume = 1.19f;
    // Seconds from opening the Repair tab in the tutorial to the step that points at a sword. The
    // hand is hidden for that time.
    static constexpr double kRepairSwordHandDelay = 0.5;
    static constexpr engine::Vector2 kHandAboveTarget{0, 80};
    // The tutorial's sword: stored worn to 15 at set-up, worn to 23 in memory at the first opening.
    static constexpr int kTutorialStoredDurability = 15;
    static constexpr int kTutorialShownDurability = 23;
    static constexpr int kTutorialGreenMotis = 3;
    static constexpr int kTutorialChings = 121;
    static constexpr int kTutorialChingsTopUpAtMost = 112;
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kEnableAndFadeOutOnce = "EnableAndFadeOutOnce";
    static constexpr const char* kScaleUpAndDownLoop = "ScaleUpAndDownLoop";
    static constexpr engine::Color kShortOfChings{1, 0, 0, 1};

    static constexpr std::string_view kMenuDescription =
        "Player can upgrade and repair their weapons in exchange for chings.\nYou can also buy or sell items.";
    static constexpr std::string_view kUpgradeDescription =
        "Weapons can be upgraded by infusing moties into them.\nMoties have to match the shape of the imprint to be "
        "able to infuse them";
    static constexpr std::string_view kTradeDescription = "Player can buy or sell items here.";
    static constexpr std::string_view kRepairDescription =
        "Durability of a weapon depletes from attacking.\nPlayer can repair his weapons at the cost of chings.";
    static constexpr std::string_view kWeaponUpgradedPhrase = "SmithyShop/Weapon Upgraded";
    static constexpr std::string_view kKatanaRepaired = "Katana Repaired";
    // The leading space lets an amount be put straight in front, as in "50 Chings Added".
    static constexpr std::string_view kChingsAdded = " Chings Added";

    // The analytics events of the tutorial.
    static constexpr std::string_view kRepairTutorialStarted = "Smithy Shop Repair Tutorial Started";
    static constexpr std::string_view kRepairTutorialDone = "Sword Repair Tutorial Done";
    static constexpr std::string_view kUpgradeTutorialDone = "Sword Upgrade Tutorial Done";

    // ---- the prompt and the menu ---------------------------------------------------------------------------
    float MaxAngleForInteraction = 90;
    // The block the smith stands in; he moves under it 1 s after creation.
    engine::Ref<engine::Transform> Parent;
    // Carries the prompt, not the shop's menu. UpdatePrompt returns at once when it is unset, so
    // the prompt button is then neither shown nor placed.
    engine::Ref<engine::GameObject> Canvas;
    // SmithyAnimationEvents listens to this button and to ExitButton as well. Both components
    // subscribe once, in their own Awake, so the buttons have to be set by then; one assigned
    // later is heard by neither.
    engine::Ref<engine::Button> InteractButton;
    engine::Ref<engine::GameObject> NotificationBar;
    // Its object is switched off in Awake, on at alpha 0 by the fade-in, and off again once the
    // fade-out would take alpha below 0. The fades check the reference again after each frame they
    // wait, since the menu may go away meanwhile.
    engine::Ref<engine::CanvasGroup> SmithyShopMenu;
    engine::AudioClipRef OnSmithyShopOpenSound;
    engine::AudioClipRef OnSwordItemBlockClickSound;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::Button> TradeButton;
    engine::Ref<engine::Button> RepairButton;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::GameObject> RepairNotificationImage;
    // ShowTab treats the three highlights and the three pages below as two groups and switches off
    // everything in a group but the chosen entry. A further tab has to join both lists there, or
    // its page would stay on beneath the others.
    engine::Ref<engine::GameObject> UpgradeButtonSelectedImage;
    engine::Ref<engine::GameObject> TradeButtonSelectedImage;
    engine::Ref<engine::GameObject> RepairButtonSelectedImage;
    engine::Ref<engine::GameObject> UpgradePanel;
    engine::Ref<engine::GameObject> TradePanel;
    engine::Ref<engine::GameObject> RepairPanel;
    // Seconds for alpha to climb from 0 to 1: each frame adds deltaTime / FadeIn, so at 0.5 a
    // frame of 0.02 s adds 0.04. Keep it above 0: with zero the first step is infinite, the loop
    // ends before applying it, and the menu stays at alpha 0.
    float FadeIn = 0.5f;
    // Seconds for alpha to fall from 1 to 0. The fade-out sets alpha to 1 first, so an exit
    // halfway through the fade-in still takes the full time.
    float FadeOut = 0.5f;
    int ChingsToGiveOnWatchAd = 50;
    engine::Ref<engine::GameObject> Player;
    // Doubles as the sign that the player was found: DelayedStart calls TakePlayer again only
    // while this is unset. TakePlayer overwrites this and tpInput, but keeps a Player that is
    // already set.
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    // A world point worked out once in Awake, so the prompt does not follow a smith who moves
    // later. Only its place on the screen is worked out again as the camera moves.
    engine::Vector3 PositionOfInteractButton;
    // True from the tap until FadeOutCanvas ends. Update does nothing meanwhile; otherwise its
    // next step could switch the hidden prompt button on again over the open shop. When no menu is
    // set, the fade-out clears it without waiting.
    bool InteractButtonClicked = false;
    // Set and cleared by the collision callbacks, so it means contact with the smith, not a
    // measured distance.
    bool PlayerIsInRange = false;

    // ---- the sword lists -----------------------------------------------------------------------------------
    engine::Ref<engine::Button> UpgradePanelKatanaCategoryButton;
    engine::Ref<engine::Button> UpgradePanelDualKatanaCategoryButton;
    engine::Ref<engine::Button> UpgradePanelGreatKatanaCategoryButton;
    engine::Ref<engine::GameObject> UpgradePanelSwordListScrollViewContent;
    engine::Ref<engine::Text> UpgradePanelMessageText;
    engine::Template UpgradePanelSwordItemBlock;
    engine::Ref<engine::Button> RepairPanelKatanaCategoryButton;
    engine::Ref<engine::Button> RepairPanelDualKatanaCategoryButton;
    engine::Ref<engine::Button> RepairPanelGreatKatanaCategoryButton;
    engine::Ref<engine::GameObject> RepairPanelSwordListScrollViewContent;
    engine::Ref<engine::Text> RepairPanelMessageText;
    engine::Template RepairPanelSwordItemBlock;
    std::vector<engine::SpriteRef> AllSwordSprites;
    std::vector<engine::SpriteRef> AllClanSprites;
    std::vector<engine::SpriteRef> AllClanBackgroundSprites;
    std::vector<engine::SpriteRef> AllLevelSprites;

    // ---- the upgrade page ----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> SwordListPanel;
    // OnUpgradeButtonClicked shows this list and hides the sword's view, so pressing the tab again
    // returns to the katana list whichever sword was open.
    engine::Ref<engine::GameObject> SwordUpgradePanel;
    engine::Ref<engine::Text> SwordUpgradePanelChingsText;
    engine::Ref<engine::Animator> SwordUpgradePanelChingsGlow;
    engine::Ref<engine::Button> SwordUpgradePanelChingsWatchAdButton;
    engine::Ref<engine::Text> SwordUpgradePanelSwordPanelLevelText;
    engine::Ref<engine::Text> SwordUpgradePanelCurrentLevelText;
    engine::Ref<engine::Text> SwordUpgradePanelNextLevelText;
    engine::Ref<engine::Text> SwordUpgradePanelSwordCurrentDurabilityText;
    engine::Ref<engine::Text> SwordUpgradePanelSwordNextDurabilityText;
    engine::Ref<engine::Text> SwordUpgradePanelSwordCurrentAttackPowerText;
    engine::Ref<engine::Text> SwordUpgradePanelSwordNextAttackPowerText;
    engine::Ref<engine::GameObject> SwordUpgradePanelLevelNextValuePanel;
    engine::Ref<engine::GameObject> SwordUpgradePanelDurabilityNextValuePanel;
    engine::Ref<engine::GameObject> SwordUpgradePanelAttackPowerNextValuePanel;
    engine::Ref<engine::Image> SwordUpgradePanelSwordPanelSwordImage;
    engine::Ref<engine::GameObject> SwordUpgradePanelSwordPanelMotiSlotsPanel;
    engine::Ref<engine::Button> GreenMotiInfuseButton;
    engine::Ref<engine::Button> BlueMotiInfuseButton;
    engine::Ref<engine::Button> YellowMotiInfuseButton;
    engine::Ref<engine::Button> ResetButton;
    engine::Ref<engine::Text> GreenMotiQuantityText;
    engine::Ref<engine::Text> BlueMotiQuantityText;
    engine::Ref<engine::Text> YellowMotiQuantityText;
    engine::Ref<engine::Button> SwordUpgradePanelUpgradeButton;
    // Over the purchase area while the shown sword cannot be upgraded.
    engine::Ref<engine::GameObject> FullyUpgradedMarker;
    engine::Ref<engine::Text> SwordUpgradePanelUpgradeButtonChingsValueText;
    // Slot templates: an imprint whose first child, hidden in the template, is the infused moti.
    engine::Template GreenMotiSlot;
    engine::Template BlueMotiSlot;
    engine::Template YellowMotiSlot;
    engine::Ref<engine::GameObject> WeaponSlot1;
    engine::Ref<engine::GameObject> WeaponSlot2;
    engine::Ref<engine::GameObject> WeaponSlot3;
    // The working stock: loaded from the store when a sword is shown, written back by a paid upgrade only.
    int GreenMotiQuantity = 0;
    int BlueMotiQuantity = 0;
    int YellowMotiQuantity = 0;
    int CurrentSelectedWeaponIndex = 0;
    int CurrentSelectedWeaponLevel = 0;
    int CurrentSelectedWeaponStorageIndex = 0;

    // ---- the repair page -----------------------------------------------------------------------------------
    engine::Ref<engine::Text> SwordRepairPanelChingsText;
    engine::Ref<engine::Animator> SwordRepairPanelChingsGlow;
    engine::Ref<engine::Button> RepairPanelChingsWatchAdButton;

    // ---- the tutorial --------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> TutorialHand;
    engine::Ref<engine::GameObject> InfuseButtonTutorialHand;
    engine::Ref<engine::GameObject> BlockedPathForTutorial;
    // Until the set-up, 1 s after creation, the smith behaves as if the tutorial were done.
    bool SmithyTutorialDone = true;
    // Set once the repair reminder has worn the first katana for the tutorial.
    bool Valueset = false;

    // ---- the prompt, opening and closing -------------------------------------------------------------------
    void OnInteractButtonClick();
    // Runs before the fade-in starts. It passes ShowTab two nulls, so the shop opens with no page
    // and no highlight, only the general description, whatever tab was open at the last exit.
    void OnSmithyShopMenuEnable();
    void OnUpgradeButtonClicked();
    void OnTradeButtonClicked();
    void OnRepairButtonClicked();
    // Movement, the HUD and the wallet's display come back at once, while the menu is still
    // fading; only the prompt waits for the end of the fade.
    void OnExitButtonClicked();
    // Calls OnFadeInEnded only after alpha has passed 1. If the menu is unset or disappears during
    // the fade, it ends without that call.
    engine::Routine FadeInCanvas();
    engine::Routine FadeOutCanvas();
    // Gives a player who did not exist at Awake one second chance; no further retry follows.
    // TutorialSetUp comes last, after the player has been looked for and the smith has been moved
    // under his block.
    void DelayedStart();
    // The horizontal (x, z) distance from the player to the smith.
    float CheckDistance() const;

    // ---- the sword lists -----------------------------------------------------------------------------------
    void OnUpgradePanelKatanaCategoryButtonClick();
    void OnUpgradePanelDualKatanaCategoryButtonClick();
    void OnUpgradePanelGreatKatanaCategoryButtonClick();
    void OnRepairPanelKatanaCategoryButtonClick();
    void OnRepairPanelDualKatanaCategoryButtonClick();
    void OnRepairPanelGreatKatanaCategoryButtonClick();
    void ShowAllSwords(Type type);
    void ShowAllSwordsForRepairPanel(Type type);
    static Type ReturnWeaponType(Name WeaponName);
    void SetSwordBlockAccordingToSwordName(Name WeaponName, int StorageIndex, PauseMenuSwordItemBlock& itemBlock);
    void SetSwordBlockAccordingToWeaponType(Type weaponType, Name WeaponName, int StorageIndex,
                                            PauseMenuSwordItemBlock& itemBlock);
    // The fraction is on the scale RepairPrice takes, where 1 is an undamaged sword: 0.625 gives
    // 100 - 62.5 = 37.5, cut to a price of 37, while 1 costs nothing.
    void SetRepairPanelSwordBlockAccordingToSwordName(Name WeaponName, int StorageIndex,
                                                      RepairMenuSwordItemBlock& itemBlock, float durabilityFraction);
    void SetRepairPanelSwordBlockAccordingToWeaponType(Type weaponType, Name WeaponName, int StorageIndex,
                                                       RepairMenuSwordItemBlock& itemBlock, float durabilityFraction);
    // The level of an upgrade row: the whole number made of its label's digits; 0 for a label without one.
    static int LevelOfLabel(std::string_view label);

    // ---- upgrading -----------------------------------------------------------------------------------------
    void OnSwordItemBlockClicked(Name WeaponName, int level, int StorageIndex);
    void OnGreenMotiInfuseButtonClick();
    void OnBlueMotiInfuseButtonClick();
    void OnYellowMotiInfuseButtonClick();
    void OnMotiesResetButtonClick();
    void OnSwordUpgradePanelUpgradeButtonClick();
    void SetInfuseButtonsAvailability();
    void SetGreenInfuseButtonAvailability();
    void SetBlueInfuseButtonAvailability();
    void SetYellowInfuseButtonAvailability();
    void SetResetButtonAvailability();
    void CheckIfToShowNextUpgradeValues();
    void UpgradePanelShowAd();
    void IncreaseChingsOnAdUpgradePanel();
    void RemoveOnAdCompletedListenerForIncreaseChingsOnUpgradePanel(RewardAdsManagerScript& ads);
    // The Chings an upgrade of a sword of that level costs; 0 outside 1 to 3.
    static int UpgradeCost(int level);

    // ---- repairing -----------------------------------------------------------------------------------------
    void OnRepairPanelSwordItemBlockClicked(Type weaponType, int StorageIndex, float durabilityFraction);
    // Called whenever the menu opens, so the reminder is brought up to date before a tab is
    // chosen.
    void SetRepairNotificationIcon();
    void RepairPanelShowAd();
    void IncreaseChingsOnAdRepairPanel();
    void RemoveOnAdCompletedListenerForIncreaseChingsOnRepairPanel(RewardAdsManagerScript& ads);
    // (int)(100 - f x 100), each step in single precision, truncated toward zero.
    static int RepairPrice(float durabilityFraction);

    // ---- the tutorial --------------------------------------------------------------------------------------
    void StartRepairMenuButtonTutorial();
    // Started through Invoke with its name as a string, so a new name has to be changed in
    // OnRepairButtonClicked and in the entries below as well.
    void StartRepairSwordPanelTutorial();
    void StartUpgradeMenuButtonTutorial();
    // Runs at the end of each press of the Upgrade tab until the tutorial is done, after the
    // katana list has been chosen.
    void StartGreatSwordCategoryButtonTutorial();
    void StartGreatSwordUpgradePanelTutorial();
    void StartUpgradeSwordButtonTutorial();
    void StartCloseButtonTutorial();
    void StartGreenMotiInfuseButtonTutorial();
    void FinishSmithyShopTutorial();

    // Subscribes the buttons that are set and passes over the others, so a scene may leave some
    // out. The panels, the menu and the prompt all start hidden.
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    // ---- the prompt and the tabs ----
    void TakePlayer();
    // Hides the canvas when the player is out of contact, busy or turned too far away, or when
    // time stands still. Whether the prompt has just appeared must be read before the canvas is
    // switched on; read later, a returning prompt whose screen point had not changed would not be
    // placed again.
    void UpdatePrompt();
    // Compares the root of whatever touched the smith with the player's own transform, so a
    // collider on a child of the player counts too. This needs the player to be a root object:
    // under another parent he would never match.
    bool IsPlayer(const engine::Collision& collision) const;
    // A null highlight or page matches no entry, so that whole group is switched off. The others
    // go off before the chosen ones come on.
    void ShowTab(engine::GameObject* selected, engine::GameObject* page, std::string_view description);
    // Returns the parent of the HUD object, not the HUD itself. The HUD held by tpInput comes
    // first, then HUDController's instance; the result is null when there is neither or the HUD
    // has no parent, and opening and closing then leave the HUD as it is.
    engine::GameObject* GameplayHud() const;
    // Both sound helpers look up PlayerEvents on Player at each call and stay silent without it.
    // PlayError takes its clip from there too and leaves the volume to the default.
    void PlayAudio2D(const engine::AudioClipRef& clip, float volume) const;
    void PlayError() const;

    // ---- the lists ----
    struct Category {
        // A pointer to a member, not a button: it names the field and has to be applied to a shop
        // object, so the same Category can serve different smiths.
        engine::Ref<engine::Button> SmithyShop::*button;
        Type type;
        // A view that owns no text, so the characters must outlive the Category, as those of a
        // string literal do.
        std::string_view message;
    };
    void ChooseCategory(bool upgradePage, const Category& chosen);
    void ClearList(engine::GameObject* content, const engine::Text* message);

    // ---- upgrading ----
    std::array<engine::GameObject*, 3> Slots() const;
    int Infuse(std::string_view colour);
    int& WorkingStock(std::string_view colour);
    void ShowWorkingStock();
    void SetInfuseButtonAvailability(const engine::Ref<engine::Button>& button, std::string_view colour);
    void ShowUpgradeCost();
    // Takes the two handlers as member pointers, so either page can hand over its own pair: the
    // methods that increase the Chings fit the first parameter, those that remove the listener fit
    // the second.
    void ClaimAd(void (SmithyShop::*credit)(), void (SmithyShop::*unsubscribe)(RewardAdsManagerScript&));
    void CreditAdChings();

    // ---- the tutorial ----
    static void SendTutorialEvent(std::string_view name);
    void TutorialSetUp();
    void PlaceTutorialHand(engine::GameObject* target);
    void OnFadeInEnded();
    void WearKatanasForTheTutorial();

    // Filled by TakePlayer, which then copies its player, motor and input into the fields above.
    // It also answers whether the player is busy, faces the smith and how far away he is.
    InteractionPrompt m_prompt;
    // The screen point of the last placement. A prompt that has just appeared is placed without
    // regard to it, so an old value does no harm. With no main camera a default point is used
    // instead, and the prompt is not placed anew each frame.
    engine::Vector3 m_promptScreenPoint;
    // Both handles are kept because the two fades write the same alpha: opening and closing each
    // stop both before starting one, or the two would pull it in opposite directions.
    engine::Routine m_fadeIn;
    engine::Routine m_fadeOut;
};

// DelayedStart and StartRepairSwordPanelTutorial are started from a name string through Invoke, so
// their entries must match those strings. The click handlers bound in Awake are passed as member
// pointers instead.
KIRUE_ENTRIES(SmithyShop, KIRUE_ENTRY(SmithyShop, OnInteractButtonClick), KIRUE_ENTRY(SmithyShop, OnSmithyShopMenuEnable),
              KIRUE_ENTRY(SmithyShop, OnUpgradeButtonClicked), KIRUE_ENTRY(SmithyShop, OnTradeButtonClicked),
              KIRUE_ENTRY(SmithyShop, OnRepairButtonClicked), KIRUE_ENTRY(SmithyShop, OnExitButtonClicked),
              KIRUE_ENTRY(SmithyShop, DelayedStart),
              KIRUE_ENTRY(SmithyShop, OnUpgradePanelKatanaCategoryButtonClick),
              KIRUE_ENTRY(SmithyShop, OnUpgradePanelDualKatanaCategoryButtonClick),
              KIRUE_ENTRY(SmithyShop, OnUpgradePanelGreatKatanaCategoryButtonClick),
              KIRUE_ENTRY(SmithyShop, OnRepairPanelKatanaCategoryButtonClick),
              KIRUE_ENTRY(SmithyShop, OnRepairPanelDualKatanaCategoryButtonClick),
              KIRUE_ENTRY(SmithyShop, OnRepairPanelGreatKatanaCategoryButtonClick),
              KIRUE_ENTRY(SmithyShop, OnGreenMotiInfuseButtonClick), KIRUE_ENTRY(SmithyShop, OnBlueMotiInfuseButtonClick),
              KIRUE_ENTRY(SmithyShop, OnYellowMotiInfuseButtonClick), KIRUE_ENTRY(SmithyShop, OnMotiesResetButtonClick),
              KIRUE_ENTRY(SmithyShop, OnSwordUpgradePanelUpgradeButtonClick),
              KIRUE_ENTRY(SmithyShop, UpgradePanelShowAd), KIRUE_ENTRY(SmithyShop, RepairPanelShowAd),
              KIRUE_ENTRY(SmithyShop, SetRepairNotificationIcon),
              KIRUE_ENTRY(SmithyShop, StartRepairMenuButtonTutorial),
              KIRUE_ENTRY(SmithyShop, StartRepairSwordPanelTutorial),
              KIRUE_ENTRY(SmithyShop, StartUpgradeMenuButtonTutorial),
              KIRUE_ENTRY(SmithyShop, StartGreatSwordCategoryButtonTutorial),
              KIRUE_ENTRY(SmithyShop, StartGreatSwordUpgradePanelTutorial),
              KIRUE_ENTRY(SmithyShop, StartUpgradeSwordButtonTutorial), KIRUE_ENTRY(SmithyShop, StartCloseButtonTutorial),
              KIRUE_ENTRY(SmithyShop, StartGreenMotiInfuseButtonTutorial),
              KIRUE_ENTRY(SmithyShop, FinishSmithyShopTutorial))

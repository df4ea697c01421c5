#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class Animator;
class MeleeInput;
class Button;
class Image;
class Motor;
class ShineEffect;
class Slider;
class Text;
class Toggle;
class TouchPad;
class TouchStick;
struct DamageRecord;
}  // namespace engine
class DeathScreen;
class RewardAdsManagerScript;
class ShowCurrentEnemyHealthOnPlayerCanvas;

// The gameplay HUD of every level, on "PlayerHud(Clone)/HUD". It is the registry of the on-screen widgets that the
// player-side components take at their delayed start (each field named after its widget); it shows the player's
// damage, death and revival; it shows the main-quest objective and the gate-keeper quest with its kill count; it
// opens the pause menu, directly or on one of its equipment lists; it moves the relocatable buttons to their
// stored places; it covers the game with a paused overlay when the app goes to the background; and it hands the
// locked enemy to the current-enemy bar. It is reached through `instance` or through the melee input's HUD object.
class HUDController : public engine::Component {
    KIRUE_ENTRY_POINTS(HUDController, engine::Component)
public:
    static constexpr std::string_view kPlayerLevel = "PlayerLevel";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    static constexpr std::string_view kFaithTreeShowNotification = "FaithTreeShowNotification";
    static constexpr std::string_view kPauseMenuCurrentSelectedMenu = "PauseMenuCurrentSelectedMenu";
    static constexpr std::string_view kCurrentHealth = "CurrentHealth";
    static constexpr std::string_view kMainQuestIndex = "MainQuestIndex";
    static constexpr std::string_view kNumberOfHuntersDefeated = "NumberOfHuntersDefeated";
    static constexpr std::string_view kNumberOfMinistersDefeated = "NumberOfMinistersDefeated";
    static constexpr std::string_view kSpawnHunter = "SpawnHunter";
    static constexpr std::string_view kCurrentQuestGateName = "CurrentQuestGateName";
    static constexpr std::string_view kDialoguesDone = "DialoguesDone";          // gate name + this
    static constexpr std::string_view kGopherKilledIn = "GopherKilledIn";        // this + gate name
    static constexpr std::string_view kPlayerHasRestedCreekGardenGate5 = "PlayerHasRestedCreekGardenGate5";
    static constexpr std::string_view kCreekGardenGobler = "CreekGardenGobler";
    // Button name + these: the relocated positions the options page stores.
    static constexpr std::string_view kPositionChanged = "PositionChanged";
    static constexpr std::string_view kXAxisPosition = "XAxisPosition";
    static constexpr std::string_view kYAxisPosition = "YAxisPosition";

    static constexpr std::string_view kCreekGardenGate4 = "CreekGardenGate4";
    static constexpr std::string_view kCreekGardenGate5 = "CreekGardenGate5";
    static constexpr std::string_view kMangleWoodsGate2 = "MangleWoodsGate2";
    static constexpr std::string_view kDesertedCastleGate1 = "DesertedCastleGate1";

    // The locked enemy's overhead HUD object and its lock-on mark, children of the enemy found by name.
    static constexpr std::string_view kEnemyHudObject = "EnemyHUD";
    static constexpr std::string_view kAimImage = "AimImage";
    static constexpr const char* kAimNotFound = "aim Not found";

    // Pause-menu pages and equipment lists the HUD opens.
    static constexpr int kQuestsPage = 5;
    static constexpr int kOptionsPage = 4;
    static constexpr int kElixirList = 6;
    static constexpr int kSwordAttacksList = 3;
    static constexpr int kTwinSwordAttacksList = 4;
    static constexpr int kGreatSwordAttacksList = 5;
    static constexpr int kSpecialAttacksList = 8;
    static constexpr int kBulletsList = 10;

    static constexpr int kMenuSortingOrder = 2;
    static constexpr int kPlaySortingOrder = 0;
    // A counted gate-keeper kill slows the game for a moment of real time.
    static constexpr float kKillSlowMotion = 0.4f;
    static constexpr double kKillSlowMotionSeconds = 1;
    // Closing the paused overlay during the divine elixir's immortal mode resumes at its fast pace.
    static constexpr float kDivineTimeScale = 1.5f;
    static constexpr double kDeathPanelDelay = 2;        // scaled seconds before the death panel shows
    static constexpr float kDeathPanelFadeInSeconds = 3;
    static constexpr float kDeathPanelFadeOutSeconds = 0.5f;

    // The HUD of the current scene, set at its first frame; the newest replaces any earlier one.
    static inline engine::Ref<HUDController> instance;

    // ---- general -----------------------------------------------------------------------------------------
    bool ShowFPS = false;
    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::GameObject> fpsObject;
    // The parent of every touch control.
    engine::Ref<engine::GameObject> MobileControls;
    // The movable copies of the buttons, shown while relocating.
    engine::Ref<engine::GameObject> MobileControlsForRelocating;
    engine::Ref<engine::TouchStick> touchStick;
    // The camera's touch pad; the options page sets its sensitivity.
    engine::Ref<engine::TouchPad> touchPad;
    // A panel whose first child is its text.
    engine::Ref<engine::GameObject> DebugPanel;

    // ---- player bars ---------------------------------------------------------------------------------------
    engine::Ref<engine::Animator> PlayerHealthBar;
    // One object per stamina block, animated when a mana gain fills the block.
    std::vector<engine::Ref<engine::GameObject>> ManaBlocksForAnimation;
    engine::Ref<engine::Animator> ManaBarPopUpTextAnimator;
    // The object carrying the Ki bar; the shrine takes its component.
    engine::Ref<engine::GameObject> KiBar;
    // Full-screen damage mask whose first child is the damage image.
    engine::Ref<engine::GameObject> DamageScreen;
    engine::Ref<engine::GameObject> AttackPowerIncreasedImage;

    // ---- enemy ---------------------------------------------------------------------------------------------
    // Carries the current-enemy bar.
    engine::Ref<engine::GameObject> EnemyHealthBar;

    // ---- pause and quests ----------------------------------------------------------------------------------
    engine::Ref<engine::Button> pauseButton;
    // Carries the pause menu.
    engine::Ref<engine::GameObject> PauseMenuPanel;
    engine::AudioClipRef PauseMenuSFX;
    // The paused overlay; itself a button.
    engine::Ref<engine::GameObject> PausePanel;
    engine::Ref<engine::Button> QuestsButton;
    // With an audio source.
    engine::Ref<engine::GameObject> GateOpenQuestPanel;
    engine::Ref<engine::Text> QuestText;
    engine::Ref<engine::Text> GateOpenQuestText;
    engine::Ref<engine::Animator> GateOpenQuestAnim;
    // A full-screen flash with an animator.
    engine::Ref<engine::GameObject> QuestUpdateScreenEffects;
    // Carries the death screen.
    engine::Ref<engine::GameObject> deathPanel;

    // ---- practice fight ------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> PracticeButtonTitle;
    engine::Ref<engine::GameObject> ExitPracticeButton;

    // ---- currencies ----------------------------------------------------------------------------------------
    engine::Ref<engine::Slider> UramiBar;
    engine::Ref<engine::Text> UramiText;
    engine::Ref<engine::Text> UramiGainedText;
    // Its parent is the Shinju counter.
    engine::Ref<engine::Text> ShinjuQuantityText;
    engine::Ref<engine::GameObject> ShinjuImage;
    engine::Ref<engine::GameObject> ShinjuIncreaseAnim;
    std::vector<engine::Ref<engine::ShineEffect>> allShineObjects;
    engine::Ref<engine::GameObject> UramiIncreaseAnim;
    engine::Ref<engine::Text> ChingsText;
    engine::Ref<engine::Text> ChingsGainedText;
    engine::Ref<engine::Text> DivineChingsText;
    engine::Ref<engine::Text> DivineChingsGainedText;
    engine::Ref<engine::GameObject> ChingsIncreaseAnim;
    engine::Ref<engine::GameObject> DivineChingsIncreaseAnim;
    engine::Ref<engine::GameObject> ChingsIncreaseAnimPause;
    engine::Ref<engine::GameObject> DivineChingsIncreaseAnimPause;

    // ---- relocatable buttons -------------------------------------------------------------------------------
    // Each holds the virtual button of its action.
    engine::Ref<engine::GameObject> AttackButton;
    engine::Ref<engine::GameObject> SpecialAttackButton;
    engine::Ref<engine::GameObject> ElixirButton;
    engine::Ref<engine::GameObject> SwordSpecialAttackButton;
    engine::Ref<engine::Toggle> LockOnButton;
    engine::Ref<engine::Button> DodgeButton;
    engine::Ref<engine::Animator> DodgeOnClickAnim;

    // ---- attack button -------------------------------------------------------------------------------------
    engine::Ref<engine::Image> AttackImage;
    // Holds the virtual button "WeaponSwitch".
    engine::Ref<engine::GameObject> WeaponSwitchButton;
    engine::Ref<engine::Image> AttackGlowImage;
    engine::Ref<engine::Animator> AttackSwitchOnClickAnim;
    engine::Ref<engine::Image> DurabilityBar;
    engine::Ref<engine::GameObject> CrackedScreen;
    // Fills while the attack button is held (a one-second hold sheathes the weapon).
    engine::Ref<engine::Image> onAttackButtonHoldFillImage;
    // Fills while the dodge button is held to sprint.
    engine::Ref<engine::Image> sprintButtonHoldDownImage;

    // ---- sword special attack (on the sword special-attack button) ---------------------------------------------
    engine::Ref<engine::GameObject> AbilityAvailableObject;
    engine::Ref<engine::Image> AbiliyImage;
    engine::Ref<engine::Image> AbilityGlowImage;
    engine::Ref<engine::Animator> AbilityOnClickAnim;
    engine::Ref<engine::GameObject> ManaBarGlow;
    // Its first text below shows the "-N" cost of a special attack.
    engine::Ref<engine::Animator> ManaBarDecreasePopUpTextAnimator;

    // ---- elixirs -------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> DivineElixirScreenEffects;

    // The player's controller, given by the controller's HUD set-up.
    engine::Ref<engine::Motor> Player;

    // ---- elixir and special-attack item buttons ----------------------------------------------------------------
    engine::Ref<engine::Image> ElixirImage;
    engine::Ref<engine::Image> ElixirGlowImage;
    // Holds the virtual button "ElixirSwitch".
    engine::Ref<engine::GameObject> ElixirSwitchButton;
    // Its parent is shown while the current slot holds an elixir.
    engine::Ref<engine::Text> ElixirQuantityText;
    engine::Ref<engine::Animator> ElixirOnClickAnim;
    engine::Ref<engine::Animator> ElixirSwitchOnClickAnim;
    // The countdown of a timed elixir, placed over the player's chest.
    engine::Ref<engine::GameObject> ElixirDurationObject;
    engine::Ref<engine::Text> ElixirDurationText;
    engine::Ref<engine::Image> SpecialAttackImage;
    // Holds the virtual button "AbilitySwitch".
    engine::Ref<engine::GameObject> SpecialAttackSwitchButton;
    engine::Ref<engine::Image> SpecialAttackGlowImage;
    // Its parent follows the special-attack button when that is relocated.
    engine::Ref<engine::Image> GunReloadTimeImage;
    // Its parent is shown while the current slot holds an item.
    engine::Ref<engine::Text> SpecialAttackQuantityText;
    engine::Ref<engine::Animator> SpecialAttackOnClickAnim;
    engine::Ref<engine::Animator> SpecialAttackSwitchOnClickAnim;
    // The loaded bullet's picture in the gun slot.
    engine::Ref<engine::Image> BulletImage;

    // ---- tutorial pointers (driven by the tutorial; hints take no taps) --------------------------------------------
    engine::Ref<engine::Animator> TutorialAnimator;
    engine::Ref<engine::GameObject> AttackButtonTutorialImage;
    engine::Ref<engine::GameObject> UninterruptedTutorialPanel;
    engine::Ref<engine::GameObject> ShurikenTutorialPanel;
    engine::Ref<engine::GameObject> FinisherMoveTutorialPanel;
    engine::Ref<engine::GameObject> UninterruptedTutorialCrossButton;
    engine::Ref<engine::GameObject> PauseButtonTutorialImage;
    engine::Ref<engine::GameObject> PauseMenuTutorialImage;
    // Its first child is the pause menu's notification dot.
    engine::Ref<engine::Button> PauseMenuButton;
    engine::Ref<engine::Button> PauseMenuBackButton;
    engine::Ref<engine::GameObject> DodgeButtonTutorialImage;
    engine::Ref<engine::GameObject> ElixirButtonTutorialImage;
    engine::Ref<engine::GameObject> WeaponSwitchButtonTutorialImage;
    engine::Ref<engine::GameObject> SpecialAttacksButtonTutorialImage;
    engine::Ref<engine::GameObject> SpecialAttacksSwitchButtonTutorialImage;
    engine::Ref<engine::GameObject> SwordSpecialAttacksButtonTutorialImage;
    engine::Ref<engine::GameObject> PauseMenuContentFirstBlockTutorialImage;

    // The hunter timer bar, placed with the hunters.
    engine::Ref<engine::GameObject> HunterBar;

    // ---- run time ------------------------------------------------------------------------------------------
    // The overhead HUD of the enemy locked when the pause menu last opened.
    engine::Ref<engine::GameObject> enemyhud;
    engine::Ref<engine::GameObject> DamageScreenMask;
    engine::Ref<engine::GameObject> DamageScreenImage;
    engine::Ref<ShowCurrentEnemyHealthOnPlayerCanvas> EnemyHealthManager;
    engine::Ref<::DeathScreen> deathScreen;
    // Kills left in the gate-keeper quest, as of the last objective update.
    int gophersToKill = 0;
    bool hasPlayerRested = false;
    engine::Event<> OnPauseMenuOpen;
    engine::Event<> OnPauseMenuClose;

    // What a player part logs when the HUD cannot be reached; each owner keeps its own words, and an empty text
    // logs nothing for that link.
    struct Missing {
        std::string_view input;
        std::string_view hud;
        std::string_view controller;
        engine::LogLevel level = engine::LogLevel::Warning;
    };
    // The HUD that the player's melee input found (the player and the HUD are separate templates), or none
    // with the owner's log line for the first link missing.
    static HUDController* OfPlayerInput(const engine::MeleeInput* input, const Missing& missing);

    // ---- operations ----------------------------------------------------------------------------------------
    // Connects the HUD to the player; called by the controller's HUD set-up after the HUD's first frame.
    void Initialize(engine::Motor& player);
    void UpdateQuestText();
    void UpdateGateKeeperQuestObjective();
    // Counts one kill for the gate-keeper quest of "CurrentQuestGateName".
    static void OnGateKeeperQuestEnemyKill();
    // Counts one kill for the quest of `gate`, the gate whose rule the kill matched: with one stored current
    // gate, a kill of one gate's quest must not lower another's count.
    static void OnGateKeeperQuestEnemyKill(std::string_view gate);
    void CheckForPauseMenuNotifications();

    // Activates the mana-block object at index (0 to 4), so that its fill animation plays.
    void EnableStaminaBlockForAnimation(int index);
    void PauseMenu(bool active);
    void OpenElixirEquipMenu();
    void OpenSwordAbilitiesEquipMenu();
    void OpenSpecialAttacksEquipMenu();
    void OpenBulletsEquipMenu();
    void OpenQuestsPanel();
    void RelocateButtons();
    void CloseRelocateButtons();
    void SetButtonPositions();
    static void DebugMessage(const std::string& Message);
    void DisablePausedPanel();
    // The paused overlay's close after a rewarded ad.
    void DisablePausedPanelOnAdCompleted(RewardAdsManagerScript& ads);
    void ResetTimeScale();
    void UpdateDamageImage();

    // Listeners connected by Initialize.
    void onReceiveDamage(const engine::DamageRecord& record);
    void onDead(engine::GameObject& player);
    void OnCompleteDeath();
    void OnRevived();
    void EnableAttackPowerIncreaseIcon();
    void DisableAttackPowerIncreaseIcon();
    void OnEnableStrafing();
    void OnDisableStrafing();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnGateKeeperQuestEnemyKillEntry() { OnGateKeeperQuestEnemyKill(); }
    void DebugMessageEntry(const std::string& message) { DebugMessage(message); }
    void OpenEquipmentList(int list);
    void OpenMenuPage(int page);
    void ShowTouchControls(bool shown);
    void SetSortingOrder(int order);
    void ShowShinjuCounter(bool shown);
    void TrackCurrentEnemy();
    engine::Routine DeathPanelFadeIn();
    engine::Routine DeathPanelFadeOut();

    engine::Routine m_deathPanelFade;
    engine::RealtimeCall m_resetTimeScale;
};

KIRUE_ENTRIES(HUDController, KIRUE_ENTRY(HUDController, EnableStaminaBlockForAnimation),
              KIRUE_ENTRY(HUDController, UpdateQuestText), KIRUE_ENTRY(HUDController, UpdateGateKeeperQuestObjective),
              ::engine::Entry<&HUDController::OnGateKeeperQuestEnemyKillEntry>("OnGateKeeperQuestEnemyKill"),
              KIRUE_ENTRY(HUDController, CheckForPauseMenuNotifications), KIRUE_ENTRY(HUDController, PauseMenu),
              KIRUE_ENTRY(HUDController, OpenElixirEquipMenu), KIRUE_ENTRY(HUDController, OpenSwordAbilitiesEquipMenu),
              KIRUE_ENTRY(HUDController, OpenSpecialAttacksEquipMenu), KIRUE_ENTRY(HUDController, OpenBulletsEquipMenu),
              KIRUE_ENTRY(HUDController, OpenQuestsPanel), KIRUE_ENTRY(HUDController, RelocateButtons),
              KIRUE_ENTRY(HUDController, CloseRelocateButtons), KIRUE_ENTRY(HUDController, SetButtonPositions),
              ::engine::Entry<&HUDController::DebugMessageEntry>("DebugMessage"),
              KIRUE_ENTRY(HUDController, DisablePausedPanel), KIRUE_ENTRY(HUDController, ResetTimeScale),
              KIRUE_ENTRY(HUDController, UpdateDamageImage), KIRUE_ENTRY(HUDController, OnCompleteDeath),
              KIRUE_ENTRY(HUDController, OnRevived), KIRUE_ENTRY(HUDController, EnableAttackPowerIncreaseIcon),
              KIRUE_ENTRY(HUDController, DisableAttackPowerIncreaseIcon), KIRUE_ENTRY(HUDController, OnEnableStrafing),
              KIRUE_ENTRY(HUDController, OnDisableStrafing))

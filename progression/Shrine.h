#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/LoadLevel.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Color.h"
#include "world/InteractionPrompt.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class Image;
class MeleeInput;
class Motor;
class Renderer;
class Slider;
class Text;
struct DamageRecord;
}  // namespace engine
class KiBar;
class PauseMenuStatesPanelScript;
class RewardAdsManagerScript;
class UramiAndShinju;

// A shrine, the game's checkpoint. Entering a scene, every shrine decides from the direction of the scene change
// and three stored per-scene keys where the player starts, which level blocks are active and whether the player
// walks in. Near a shrine and facing it the player gets a prompt; tapping it bows the player and opens the
// shrine's menu: the rest (Ki for a checkpoint, health, items from storage and the enemies revived), the
// Urami-to-Shinju conversion, the level-up page and fast travel. The first visit of a save guides the player
// through the menu. In the main menu the same menu serves without placement, player or enemies.
class Shrine : public engine::Component {
    KIRUE_ENTRY_POINTS(Shrine, engine::Component)
public:
    // ---- stored keys -----------------------------------------------------------------------------------------
    // The three per-scene keys: the active scene's name followed by these.
    static constexpr std::string_view kCurrentShrineIndex = "CurrentShrineIndex";
    static constexpr std::string_view kComingBackFromNextLevel = "ComingBackFromNextLevel";
    static constexpr std::string_view kInterconnectedGate = "InterconnectedGate";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    static constexpr std::string_view kTutorialDone = "TutorialDone";
    static constexpr std::string_view kFinalAttack = "finalattack";
    static constexpr std::string_view kShrineTutorial = "ShrineTutorial";
    static constexpr std::string_view kTutorialDoneCustom = "TutorialDoneCustom";
    static constexpr std::string_view kGameEnded = "GameEnded";
    static constexpr std::string_view kChings = "Chings";
    static constexpr std::string_view kCreekGardenGate5Lock = "CreekGardenGate5Lock";
    static constexpr std::string_view kCreekGardenGate5DialoguesDone = "CreekGardenGate5DialoguesDone";
    static constexpr std::string_view kPlayerHasRestedCreekGardenGate5 = "PlayerHasRestedCreekGardenGate5";

    // ---- numbers and words -----------------------------------------------------------------------------------
    // The first-run top-up of a game whose first level is done: to 100 and more when at 99 or less.
    static constexpr int kFirstRunChings = 100;
    static constexpr int kTutorialKi = 60;
    static constexpr double kDelayedStart = 1;
    static constexpr double kBowSeconds = 1.8;
    static constexpr float kBowCrossFade = 0.25f;
    static constexpr double kResetEnemiesAfter = 1;
    static constexpr double kResetCameraAfter = 0.5;
    // Beside the shrine: along its right direction; the prompt's anchor above it.
    static constexpr float kBesideShrine = 2;
    static constexpr engine::Vector3 kPromptAnchor{0, 1.5f, 0.7f};
    static constexpr std::string_view kBlockKeptBefore = "HT";
    static constexpr const char* kWalkState = "Walk";
    static constexpr const char* kBowState = "Bow";
    static constexpr const char* kShrineCamera = "ShrineCamera";
    static constexpr const char* kPlayBell = "PlayBell";
    static constexpr const char* kEnableAndFadeOutOnce = "EnableAndFadeOutOnce";
    static constexpr const char* kScaleUpAndDownLoop = "ScaleUpAndDownLoop";
    static constexpr const char* kShinjuGlowState = "SprintOnClickGlowAnimation";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Vector2 kHandAboveButton{0, 80};

    static constexpr std::string_view kStartPageDescription =
        "Shrines are the Checkpoints in this game.\nThe last Shrine you rested at acts as a checkpoint.";
    static constexpr std::string_view kRestDescription =
        "Resting requires Ki. \nIt will restore health, and refill items from your storage.\nResting revives "
        "defeated Gophers.";
    static constexpr std::string_view kConvertUramiDescription =
        "Each Player's Level up costs one Shinju.\nYou can convert Urami to Shinju here.";
    static constexpr std::string_view kLevelUpgradeDescription = "Level up your stats";
    static constexpr std::string_view kFastTravelDescription =
        "Teleport to desired location Shrine.\n\nNote: You can only teleport to locations you have once visited.";
    static constexpr std::string_view kKiAdded = " Ki Added";

    // The shrine's analytics events of its tutorial.
    static constexpr std::string_view kRestTutorialStarted = "Shrine Rest Tutorial Started";
    static constexpr std::string_view kRestTutorialDone = "Shrine Rest Tutorial Done";
    static constexpr std::string_view kConvertUramiTutorialDone = "Convert Urami Tutorial Done";
    static constexpr std::string_view kUpgradeStatsTutorialDone = "Upgrade Stats Tutorial Done";

    // ---- checkpoint and placement -------------------------------------------------------------------------
    int ShrineIndex = 0;
    engine::Ref<engine::Transform> ComingBackFromNextLevelPlayerLocation;
    engine::Ref<engine::Transform> InterconnectedGatePlayerLocation;
    engine::Ref<engine::GameObject> InterconnectedGateBlock;
    // The block the shrine stands in; at the end of placement the shrine is attached under it.
    engine::Ref<engine::Transform> Parent;
    std::vector<engine::Ref<engine::GameObject>> Blocks;
    engine::Ref<engine::GameObject> FightPracticeManager;
    engine::Ref<engine::GameObject> NextLevelBlockedPath;

    // ---- rest ----------------------------------------------------------------------------------------------
    int KiRequiredForResting = 10;
    engine::Ref<engine::AudioSource> ResetAudio;
    engine::Ref<engine::Image> FadeInFadeOutImage;
    // Seconds of the rest's fade and of the menu's fade.
    float FadeIn = 0.5f;
    float FadeOut = 0.5f;

    // ---- the player ----------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<::KiBar> KiBar;
    engine::Ref<::KiBar> MainMenuKiBar;

    // ---- prompt and glow -----------------------------------------------------------------------------------
    float MaxAngleForInteraction = 90;
    engine::Ref<engine::Renderer> ShrineRenderer;
    engine::Color ShrineEmissionColor{1.515717f, 1.094017f, 0.611048f, 1};
    int MaxIntensity = 3;
    float currentIntensity = 0;
    float interpolateValue = 0;
    float tempLerpValues = 0;
    bool FadeInShrineEmission = false;
    bool FadeOutShrineEmission = false;
    engine::Ref<engine::GameObject> PrayVFX;
    engine::Ref<engine::Animator> BellAnimator;
    engine::Ref<engine::AudioSource> BellAudio;
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> ShrineButton;
    engine::Vector3 PositionOfShrineButton;
    bool ShrineClicked = false;
    bool PlayerIsInRange = false;

    // ---- menu ----------------------------------------------------------------------------------------------
    engine::Ref<engine::CanvasGroup> ShrineMenu;
    engine::Ref<engine::Button> RestButton;
    engine::Ref<engine::Button> ConvertUramiButton;
    engine::Ref<engine::Button> LevelUpgradeButton;
    engine::Ref<engine::Button> FastTravelButton;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<engine::GameObject> RestButtonSelectedImage;
    engine::Ref<engine::GameObject> ConvertUramiButtonSelectedImage;
    engine::Ref<engine::GameObject> LevelUpgradeButtonSelectedImage;
    engine::Ref<engine::GameObject> FastTravelButtonSelectedImage;
    engine::Ref<engine::GameObject> RestPanel;
    engine::Ref<engine::GameObject> ConvertUramiPanel;
    engine::Ref<engine::GameObject> LevelUpgradePanel;
    engine::Ref<engine::GameObject> FastTravelPanel;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::GameObject> ConvertUramiNotificationImage;
    engine::Ref<engine::GameObject> LevelUpgradeNotificationImage;
    // Set by a level-up confirm and never cleared: leaving the menu then re-applies the player's stats.
    bool StatesUpdated = false;
    engine::Ref<PauseMenuStatesPanelScript> MainMenuStatesPanel;

    // ---- rest page -----------------------------------------------------------------------------------------
    engine::Ref<engine::Text> CurrentKiText;
    engine::Ref<engine::Text> CurrentKiElixer;
    engine::Ref<engine::Animator> CurrentKiGlow;
    engine::Ref<engine::Text> KiRequiredForRestingText;
    engine::Ref<engine::Text> KiRequiredForRestingInButtonText;
    engine::Ref<engine::Text> KiFillRemainingTimeText;
    engine::Ref<engine::Button> RestPanelRestButton;
    engine::Ref<engine::Button> RestPanelWatchAdButton;
    engine::Ref<engine::Text> KiGainOnWatchAdText;

    // ---- conversion page -----------------------------------------------------------------------------------
    int CurrentUrami = 0;
    int ShinjuAvailableForConversion = 0;
    bool isIncreasingShinju = false;
    engine::Ref<engine::Slider> ShinjuConversionSlider;
    engine::Ref<engine::Text> ShinjuConversionSliderCurrentValueText;
    engine::Ref<engine::Text> CurrentUramiText;
    engine::Ref<engine::Text> CurrentShinjuText;
    engine::Ref<engine::Text> RequiredUramiForShinjuText;
    engine::Ref<engine::Text> ShinjuAvailableForConversionText;
    engine::Ref<engine::Text> CurrentUramiTextOnShinjuBar;
    engine::Ref<engine::Text> CurrentShinjuTextOnShinjuBar;
    engine::Ref<engine::Image> ShinjuBarUramiFillUpImage;
    engine::Ref<engine::Image> ShinjuBarShinjuFillUpImage;
    engine::Ref<engine::Animator> ShinjuAnimator;
    engine::Ref<engine::GameObject> ShinjuConversionBarPanelGlow;
    engine::Ref<engine::Button> UramiPanelWatchAdButton;
    engine::Ref<UramiAndShinju> MainMenuUramiAndShinju;

    // ---- tutorial ------------------------------------------------------------------------------------------
    // False while the shrine tutorial runs.
    bool ShrineTutorialDone = true;
    engine::Ref<engine::GameObject> TutorialHand;
    engine::Ref<engine::GameObject> ConvertUramiSliderTutorial;
    engine::Ref<engine::GameObject> CoreStatsTutorialImage;
    engine::Ref<engine::Button> UpgradeConfirmButton;

    // Raised once per rest with the shrine rested at, after the rest's keys are written and before the player
    // is healed. Handlers are added and removed by (target, method).
    static inline engine::Event<Shrine&> OnReset;

    // ---- placement (scene entry) -----------------------------------------------------------------------------
    void SetPlayerPosition(const std::string& target);
    void EnableOnlyFirstBlock();
    void EnableOnlyLastBlock();
    void EnableOnlyInterconnectedGateBlock();
    void DisableExtraBlocks();

    // ---- rest ----------------------------------------------------------------------------------------------
    void Rest();
    void ResetPlayerHealth();
    void DelayedStart();

    // ---- prompt and menu -----------------------------------------------------------------------------------
    void OnShrineButtonClick();
    void ShowShrineMenu();
    void ShowShrineMenuForMainMenu();
    void OnShrineMenuEnable();
    void OnRestButtonClicked();
    void OnConvertUramiButtonClicked();
    void OnLevelUpgradeButtonClicked();
    void OnFastTravelButtonClicked();
    void OnExitButtonClicked();
    void ShowAd();
    void IncreaseKiOnWatchAd();
    void OnPlayerRecieveDamage(const engine::DamageRecord& record);
    // The main menu's stats panel shows the stored stats again (after a confirm there).
    void UpdateMainMenuStats();
    // Sets the two dots of the menu's tabs from the stored Urami and Shinju.
    void UpdateNotificationImages();

    // ---- conversion ----------------------------------------------------------------------------------------
    void OnShinjuConversionSliderUpdate(float value);
    void OnSliderPointerUp();
    void OnClickWatchAdsUramiBtn();
    void GiveUramiReward();

    // ---- tutorial ------------------------------------------------------------------------------------------
    void FinishShrineTutorial();
    // The steps started by the handlers of the menu's pages.
    void StartRestMenuButtonTutorial();
    void StartRestButtonTutorial();
    void StartConvertUramiButtonTutorial();
    void StartConvertUramiSliderTutorial();
    void StartLevelUpgradeButtonTutorial();
    void StartCoreStatsTutorial();
    void StartUpgradeConfirmButtonTutorial();
    void StartExitButtonTutorial();
    void PointHandAt(engine::GameObject& button);
    void HideTutorialHand();

    // The wallet of the scene: the main menu's, else the player's.
    UramiAndShinju* Wallet() const;
    bool InMainMenu() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ShrineTutorialGate();
    void AttachListeners();
    void HidePages();
    void TakePlayer();
    void PlaceOnEntry();
    std::string SceneKey(std::string_view suffix) const;
    void SetBlocks(const std::vector<bool>& active);
    void ShowTab(engine::GameObject* selected, engine::GameObject* page, std::string_view description);
    void ShowKi(int ki);
    void CountDownRestPage();
    void UpdatePrompt();
    void GlowStep();
    void SetEmission(engine::Color colour);
    void LeaveMenu(bool exit);
    void RemoveBlockedPath();
    void ShowPracticeStation(bool shown);
    void ClaimAd(void (Shrine::*grant)());
    void OnAdNotAvailable(RewardAdsManagerScript& ads);
    void RefreshConversionState(int availability);
    bool IsPlayer(const engine::Collider& other) const;
    engine::Routine RestFade();
    engine::Routine MenuFadeIn();
    engine::Routine MenuFadeOut();

    InteractionPrompt m_prompt;
    // Where the prompt was last placed on the screen, and the countdown's last whole second shown.
    engine::Vector3 m_promptScreenPoint;
    bool m_promptPlaced = false;
    long long m_shownCountdown = -1;
    engine::Routine m_restFade;
    engine::Routine m_menuFade;
    bool m_inMainMenu = false;
};

KIRUE_ENTRIES(Shrine, KIRUE_ENTRY(Shrine, Rest), KIRUE_ENTRY(Shrine, OnShrineButtonClick),
              KIRUE_ENTRY(Shrine, ShowShrineMenu), KIRUE_ENTRY(Shrine, ShowShrineMenuForMainMenu),
              KIRUE_ENTRY(Shrine, OnRestButtonClicked), KIRUE_ENTRY(Shrine, OnConvertUramiButtonClicked),
              KIRUE_ENTRY(Shrine, OnLevelUpgradeButtonClicked), KIRUE_ENTRY(Shrine, OnFastTravelButtonClicked),
              KIRUE_ENTRY(Shrine, OnExitButtonClicked), KIRUE_ENTRY(Shrine, ShowAd),
              KIRUE_ENTRY(Shrine, OnClickWatchAdsUramiBtn), KIRUE_ENTRY(Shrine, OnSliderPointerUp),
              KIRUE_ENTRY(Shrine, DelayedStart), KIRUE_ENTRY(Shrine, FinishShrineTutorial),
              KIRUE_ENTRY(Shrine, ResetPlayerHealth), KIRUE_ENTRY(Shrine, IncreaseKiOnWatchAd),
              KIRUE_ENTRY(Shrine, GiveUramiReward), KIRUE_ENTRY(Shrine, UpdateMainMenuStats),
              KIRUE_ENTRY(Shrine, SetPlayerPosition))

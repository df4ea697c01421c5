#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"

namespace engine {
class Animator;
class Button;
class Health;
class Image;
class MeleeInput;
class Motor;
class ParticleSystem;
class Text;
class TouchStick;
struct DamageRecord;
}  // namespace engine
class DestroyBlockedPath;
class EnemyAI;
class HUDController;
class LootSystem;
class PauseMenu;
class PlayerEvents;

// A HUD widget field, as the director names the hints it shows.
using HudObjectField = engine::Ref<engine::GameObject>(::HUDController::*);

// The first level's tutorial director, placed once in "BlackEyeFortress". At creation it decides whether the
// course runs, resumes it at the beaten boss when the save point "SurdoiMiTutorial" is stored, or removes every
// tutorial-only object. While it runs it switches the player's inputs lesson by lesson, pulses hints over the
// HUD's buttons and the pause menu's blocks, turns the first hunter's death into the dialogue scene, and marks
// each lesson in twelve static step flags that combat, enemy, boss, loot and pause-menu code read. The course:
// movement, sprint, the first fight, the divine elixir, the boss's defeat, the weapon equip, the gun with the
// silver bullet, the finisher move and the stealth back-stab.
class TutorialScript : public engine::Component {
    KIRUE_ENTRY_POINTS(TutorialScript, engine::Component)
public:
    // ---- stored keys -------------------------------------------------------------------------------------------
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    static constexpr std::string_view kTutorialDone = "TutorialDone";
    static constexpr std::string_view kFinalAttack = "finalattack";
    static constexpr std::string_view kShrineTutorial = "ShrineTutorial";
    static constexpr std::string_view kSurdoiMiTutorial = "SurdoiMiTutorial";
    static constexpr std::string_view kCurrentMana = "CurrentMana";
    static constexpr std::string_view kMainQuestIndex = "MainQuestIndex";

    // ---- numbers -----------------------------------------------------------------------------------------------
    static constexpr double kDelayedStart = 1;
    static constexpr double kStartMovementAfter = 1;
    static constexpr double kUnInterruptedAttacksAfter = 2;
    static constexpr int kFreshDurability = 25;
    static constexpr int kResumedDurability = 20;
    static constexpr int kTutorialSwordSlot = 1;
    static constexpr float kHealthRecovery = 10;
    static constexpr double kSpawnLootOnResume = 3;
    // The player stands this far behind the dialogue place when the course resumes.
    static constexpr float kBehindDialoguePlace = 2;
    static constexpr double kLockMovementAfter = 0.5;
    static constexpr double kUnlockMovementAfter = 0.55;
    static constexpr double kLeftDodgeAfter = 0.6;
    static constexpr float kSprintForward = 0.5f;
    static constexpr float kDivineElixirAtHealth = 0.4f;
    static constexpr double kStopTimeAfter = 1.5;
    static constexpr double kDustFadeSeconds = 3;
    static constexpr float kGunLessonRange = 5;
    static constexpr float kStealthGateRange = 4;
    static constexpr double kStaggeredFinisherAfter = 1.5;
    static constexpr double kFinisherEnemyMovementAfter = 2;
    static constexpr float kFinisherEnemyCriticalHealth = 0.4f;
    static constexpr double kSwordSpecialAttackAfter = 13;
    static constexpr double kDontGetInterruptFor = 1;
    static constexpr int kDialogueLines = 9;
    static constexpr double kSpawnLootAfterDialogue = 2;
    static constexpr int kDialogueUrami = 210;
    // The boss loot's silver bullets, given back with its gun to a course finished before its shrine.
    static constexpr int kBossLootSilverBullets = 3;
    static constexpr double kWeaponEquipAfterOkay = 1;
    static constexpr float kKatanaAbilityHintStep = 110;
    static constexpr engine::Vector2 kHintAbove{0, 80};
    static constexpr engine::Vector2 kHintAboveBackButton{0, 60};

    // ---- names ---------------------------------------------------------------------------------------------------
    static constexpr const char* kScaleUpAndDownLoop = "ScaleUpAndDownLoop";
    static constexpr const char* kMovementTutorialState = "MovementTutortial";
    static constexpr const char* kSprintTutorialState = "SprintTutorialAnim";
    static constexpr const char* kLeftDodgeTutorialState = "LeftDodgeTutorialAnim";
    static constexpr const char* kExitMovementTutorial = "ExitMovementTutorial";
    static constexpr const char* kExitSprintTutorial = "ExitSprintTutorial";
    static constexpr const char* kDialoguesCamera = "DialoguesCamera";
    static constexpr std::string_view kSurdoiMiPrefix = "<color=red>Surdoi Mi:</color> ";
    static constexpr std::string_view kKiruePrefix = "<color=green>Kirue:</color> ";
    static constexpr std::string_view kDialogueKeyPrefix = "Dialogues/SurdoiMiUramiIntroductionDialogues/ (";
    static constexpr std::string_view kMainQuestUpdated = "Quests/Main Quest Updated";

    // ---- scene references ----------------------------------------------------------------------------------------
    engine::Ref<engine::Health> SurdoiMiHealthController;
    engine::Ref<engine::GameObject> StaggeredSurdoiMi;
    engine::Ref<engine::GameObject> StaggeredSurdoiMiWeapon;
    engine::Ref<engine::Button> SurdoiMiLootItemOkayButton;
    engine::Ref<engine::ParticleSystem> SurdoiMiFightDustVFX;
    engine::Ref<engine::GameObject> FightBoundryTrigger;
    engine::Ref<LootSystem> SurdoiLootItem;
    engine::Ref<engine::Transform> PlayerPositionInDialogues;
    engine::Ref<engine::Image> FadeInFadeOutImage;
    engine::Ref<engine::GameObject> SurdoiDialogueCanvas;
    engine::Ref<engine::Text> DialogueText;
    engine::Ref<engine::Button> NextDialogueButton;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<DestroyBlockedPath> BlockedPathBeforeWeaponEquip;
    engine::Ref<LootSystem> TreasureBoxLootItem;
    engine::Ref<engine::Transform> SprintTutorialTrigger;
    engine::Ref<engine::Health> silverBulletGopher;
    engine::Ref<LootSystem> silverBulletGopherLootItem;
    engine::Ref<EnemyAI> finisherMoveTutorialEnemy;
    engine::Ref<engine::Health> stealthGopherEnemy;
    engine::Ref<engine::GameObject> JumpOverObjectToDisableInTutorial;
    engine::Ref<engine::Transform> PlayerPositionAfterTutorialIsComplete;
    engine::AudioClipRef OnPauseMenuTutorialSound;
    engine::Template AudioSourcePrefab;
    std::vector<engine::Ref<engine::GameObject>> ThingsToDestroyIfTutorialIsComplete;

    // ---- taken at creation and at the delayed start --------------------------------------------------------------
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<::HUDController> HUDController;
    engine::Ref<::PauseMenu> PauseMenu;
    engine::Ref<engine::TouchStick> TouchStick;
    engine::Ref<engine::Animator> UITutorialAnimator;
    engine::Ref<engine::GameObject> AttackButtonTutorialImage;
    engine::Ref<engine::GameObject> PauseButtonTutorialImage;
    engine::Ref<engine::GameObject> PauseMenuTutorialImage;
    engine::Ref<engine::GameObject> PauseMenuContentFirstBlockTutorialImage;

    // ---- course state ------------------------------------------------------------------------------------------
    int NumberOfDialogues = kDialogueLines;
    bool LeftPerfectDodgeTutorialStarted = false;
    bool LeftPerfectDodgeTutorialDone = false;
    bool DivineElixirTutorialStarted = false;
    bool DivineElixirTutorialDone = false;
    bool WeaponEquipTutorialDone = false;
    bool sprintTutorialStarted = false;
    bool sprintTutorialDone = false;
    bool SilverBulletTutorialStarted = false;
    bool StealthGopherTutorialStarted = false;

    // ---- the twelve step flags: shared by the whole program, false at start; a scene change keeps them --------
    static inline bool TutorialShowed = false;
    static inline bool AttackButtonTutorialFinished = false;
    static inline bool PerfectDodgeTutorialDone = false;
    static inline bool UninterruptedAttacksTutorialDone = false;
    static inline bool FaithTreeGivenToPlayer = false;
    static inline bool SilverBulletTutorialDone = false;
    static inline bool finisherMoveTutorialEnemyEnabled = false;
    static inline bool triggerSwordSpecialAttackTutorial = false;
    static inline bool specialAttackTutorialDone = false;
    static inline bool finisherMoveTutorialStarted = false;
    static inline bool finisherMoveTutorialDone = false;
    static inline bool StealthGopherTutorialDone = false;

    // The running director; unset while the course is skipped or over. Callers test it first.
    static inline engine::Ref<TutorialScript> instance;

    // All twelve flags at once: true when the course is skipped, false when it runs.
    static void ResetStaticVariables(bool TutorialIsShowed);

    // ---- frame -------------------------------------------------------------------------------------------------
    void DelayedStart();
    void PlayAudio2D(const engine::AudioClipRef& clip);

    // ---- movement, sprint, first fight, divine elixir ------------------------------------------------------------
    void StartMovementTutorial();
    void FinishMovementTutorial();
    void EnableSprintTutorial();
    void OnPlayerSprinting();
    void EnableMovementForSprinting();
    void FinishSprintTutorial();
    void LockPlayerMovement();
    void UnlockPlayerMovement();
    // The boss calls it when its perfect-dodge window opens within reach before the lesson is marked done.
    void StartPerfectDodgeTutorial();
    void StartLeftPerfectDodgeTutorial();
    // The boss's first uninterruptible attack; nothing while no director runs.
    static void StartUnInterruptedAttacksTutorial();
    void OnSurdoiRecieveDamage(const engine::DamageRecord& damage);
    void StartDivineElixirTutorial();
    void StopTimeScale();
    // The divine elixir was drunk while the course runs (each time, not only the first).
    void FinishDivineElixirTutorial();

    // ---- pause-menu guidance ---------------------------------------------------------------------------------------
    void OnPauseButtonClick();
    // The HUD closed the pause menu while the course runs; nothing while no director runs.
    static void OnPauseMenuClose();
    void OnElixirPanelButtonClick();
    void OnDivineElixirPanelButtonClick();
    void OnDivineElixirEquipped();
    void OnGreatKatanaPanelButtonClick();
    void OnGreatKatanaSelectedPanelButtonClick();
    void OnWeaponEquipped();
    void OnSpecialAttackPanelButtonClick();
    void OnSpecialAttackSelectedPanelButtonClick();
    void OnSpecialAttackEquipButtonClick();
    void OnPauseMenuBackButtonClick();
    void OnBulletPanelButtonClick();
    void OnSilverBulletPanelButtonClick();
    void OnBulletEquipped();
    void OnKatanaAbilityPanelButtonClick();
    void OnKatanaThrustAttackPanelButtonClick();
    void OnAbilityEquipped();

    // ---- boss defeat, dialogue, weapon equip -----------------------------------------------------------------------
    void OnSurdoiDead(engine::GameObject& boss);
    void OnDialoguesNextButtonClick();
    void SkipDialogue();
    void SpawnLootItem();
    void OnItemLooted();
    void OnLootItemOkayButtonClick();
    void StartWeaponEquipTutorial();
    void FinishWeaponEquipTutorial();

    // ---- gun, finisher, stealth, end -----------------------------------------------------------------------------
    void StartGunAndBulletTutorial();
    // A silver bullet was fired while the course runs.
    void OnSilverBulletShot();
    void StartStaggeredFinisherMoveTutorial();
    void OnSilverBulletGopherDead(engine::GameObject& gopher);
    void FinishGunAndBulletTutorial();
    void EnableFinisherMoveTutorialEnemy();
    void EnableFinisherMoveTutorialEnemyPlayerMOvement();
    void StartSwordSpecialAttackTutorial();
    // Enemies call these; each acts on the running director and does nothing while none runs.
    static void StartFinisherMoveTutorial();
    static void StartFinisherMoveDodgeButtonTutorial();
    static void StartStealthGopherTutorial();
    void FinishFinisherMoveTutorial();
    void OnFinisherMoveTutorialEnemyDead(engine::GameObject& enemy);
    void DisableDontGetInterrupt();
    void FinishStealthGopherTutorial(engine::GameObject& gopher);
    void FinishTutorial();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Per-frame checks; each returns whether it acted.
    bool CheckWeaponSwitch();
    bool CheckSprintRelease();
    bool CheckGunLessonRange();
    bool CheckGunLessonFinish();
    void CheckSwordSpecialAttack();
    void CheckStealthGate();

    // The course is skipped: every tutorial-only object goes, the stealth gopher stays.
    void SkipCourse();
    void ResumeAfterBoss();
    void PlaceAfterFinishedCourse();
    void GiveBackBossLoot();
    void AttachListeners();
    void SetTutorialSwordDurability(int durability);

    // The hint mechanics: a hint pulses; the walking pause-menu hint points at a block, a button or the back button.
    static void Pulse(engine::GameObject* hint);
    static void Hide(engine::GameObject* hint);
    void PointAtBlock(engine::GameObject& block);
    void PointAtInfoButton(engine::GameObject& button);
    void PointAtBackButton();
    void PointHint(engine::GameObject& target, engine::Vector2 anchored, engine::Transform* carrier);
    void ShowListHint();
    void HideListHint();
    // Attaches a handler to the button of the first row (child 1) of a list content, detached on its first click.
    void AttachToFirstRow(engine::GameObject* content, void (TutorialScript::*handler)());
    void DetachOnce(engine::Button* button, void (TutorialScript::*handler)());
    engine::GameObject* Hud(HudObjectField hint) const;
    void SetPauseButtonInteractable(bool interactable);

    // The boss defeat's step routines.
    engine::Routine StartDialoguesWithPlayer();
    engine::Routine FadeInDustEffects();
    void ShowLine(int line);
    void EndDialogue();

    PlayerEvents* Events() const;
    float DistanceTo(const engine::Component* target) const;
    bool PlayerFree() const;
    void Analytics(std::string_view event) const;

    // Static entries reached by name.
    void OnPauseMenuCloseEntry() { OnPauseMenuClose(); }
    void StartUnInterruptedAttacksTutorialEntry() { StartUnInterruptedAttacksTutorial(); }
    void StartFinisherMoveTutorialEntry() { StartFinisherMoveTutorial(); }
    void StartFinisherMoveDodgeButtonTutorialEntry() { StartFinisherMoveDodgeButtonTutorial(); }
    void StartStealthGopherTutorialEntry() { StartStealthGopherTutorial(); }
    void FinishStealthGopherTutorialEntry();
    void OnSurdoiDeadEntry();
    void OnSilverBulletGopherDeadEntry();
    void OnFinisherMoveTutorialEnemyDeadEntry();

    bool m_started = false;
    bool m_finisherMoveFinished = false;
    engine::Routine m_dust;
};

KIRUE_ENTRIES(
    TutorialScript, KIRUE_ENTRY(TutorialScript, DelayedStart), KIRUE_ENTRY(TutorialScript, StartMovementTutorial),
    KIRUE_ENTRY(TutorialScript, FinishMovementTutorial), KIRUE_ENTRY(TutorialScript, EnableSprintTutorial),
    KIRUE_ENTRY(TutorialScript, OnPlayerSprinting), KIRUE_ENTRY(TutorialScript, EnableMovementForSprinting),
    KIRUE_ENTRY(TutorialScript, FinishSprintTutorial), KIRUE_ENTRY(TutorialScript, LockPlayerMovement),
    KIRUE_ENTRY(TutorialScript, UnlockPlayerMovement), KIRUE_ENTRY(TutorialScript, StartPerfectDodgeTutorial),
    KIRUE_ENTRY(TutorialScript, StartLeftPerfectDodgeTutorial),
    ::engine::Entry<&TutorialScript::StartUnInterruptedAttacksTutorialEntry>("StartUnInterruptedAttacksTutorial"),
    KIRUE_ENTRY(TutorialScript, StartDivineElixirTutorial), KIRUE_ENTRY(TutorialScript, StopTimeScale),
    KIRUE_ENTRY(TutorialScript, FinishDivineElixirTutorial), KIRUE_ENTRY(TutorialScript, OnPauseButtonClick),
    ::engine::Entry<&TutorialScript::OnPauseMenuCloseEntry>("OnPauseMenuClose"),
    KIRUE_ENTRY(TutorialScript, OnElixirPanelButtonClick), KIRUE_ENTRY(TutorialScript, OnDivineElixirPanelButtonClick),
    KIRUE_ENTRY(TutorialScript, OnDivineElixirEquipped), KIRUE_ENTRY(TutorialScript, OnGreatKatanaPanelButtonClick),
    KIRUE_ENTRY(TutorialScript, OnGreatKatanaSelectedPanelButtonClick), KIRUE_ENTRY(TutorialScript, OnWeaponEquipped),
    KIRUE_ENTRY(TutorialScript, OnSpecialAttackPanelButtonClick),
    KIRUE_ENTRY(TutorialScript, OnSpecialAttackSelectedPanelButtonClick),
    KIRUE_ENTRY(TutorialScript, OnSpecialAttackEquipButtonClick), KIRUE_ENTRY(TutorialScript, OnPauseMenuBackButtonClick),
    KIRUE_ENTRY(TutorialScript, OnBulletPanelButtonClick), KIRUE_ENTRY(TutorialScript, OnSilverBulletPanelButtonClick),
    KIRUE_ENTRY(TutorialScript, OnBulletEquipped), KIRUE_ENTRY(TutorialScript, OnKatanaAbilityPanelButtonClick),
    KIRUE_ENTRY(TutorialScript, OnKatanaThrustAttackPanelButtonClick), KIRUE_ENTRY(TutorialScript, OnAbilityEquipped),
    ::engine::Entry<&TutorialScript::OnSurdoiDeadEntry>("OnSurdoiDead"),
    ::engine::Entry<&TutorialScript::OnSilverBulletGopherDeadEntry>("OnSilverBulletGopherDead"),
    ::engine::Entry<&TutorialScript::OnFinisherMoveTutorialEnemyDeadEntry>("OnFinisherMoveTutorialEnemyDead"),
    KIRUE_ENTRY(TutorialScript, OnDialoguesNextButtonClick), KIRUE_ENTRY(TutorialScript, SkipDialogue),
    KIRUE_ENTRY(TutorialScript, SpawnLootItem), KIRUE_ENTRY(TutorialScript, OnItemLooted),
    KIRUE_ENTRY(TutorialScript, OnLootItemOkayButtonClick), KIRUE_ENTRY(TutorialScript, StartWeaponEquipTutorial),
    KIRUE_ENTRY(TutorialScript, FinishWeaponEquipTutorial), KIRUE_ENTRY(TutorialScript, StartGunAndBulletTutorial),
    KIRUE_ENTRY(TutorialScript, OnSilverBulletShot), KIRUE_ENTRY(TutorialScript, StartStaggeredFinisherMoveTutorial),
    KIRUE_ENTRY(TutorialScript, FinishGunAndBulletTutorial), KIRUE_ENTRY(TutorialScript, EnableFinisherMoveTutorialEnemy),
    KIRUE_ENTRY(TutorialScript, EnableFinisherMoveTutorialEnemyPlayerMOvement),
    KIRUE_ENTRY(TutorialScript, StartSwordSpecialAttackTutorial),
    ::engine::Entry<&TutorialScript::StartFinisherMoveTutorialEntry>("StartFinisherMoveTutorial"),
    ::engine::Entry<&TutorialScript::StartFinisherMoveDodgeButtonTutorialEntry>("StartFinisherMoveDodgeButtonTutorial"),
    KIRUE_ENTRY(TutorialScript, FinishFinisherMoveTutorial), KIRUE_ENTRY(TutorialScript, DisableDontGetInterrupt),
    ::engine::Entry<&TutorialScript::StartStealthGopherTutorialEntry>("StartStealthGopherTutorial"),
    ::engine::Entry<&TutorialScript::FinishStealthGopherTutorialEntry>("FinishStealthGopherTutorial"),
    KIRUE_ENTRY(TutorialScript, FinishTutorial))

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class Animator;
class Button;
class Collider;
class MeleeInput;
class Motor;
class Outline;
class TrailRenderer;
struct DamageRecord;
}  // namespace engine
class AnimationEvents;
class HUDController;
class Shrine;

// The player's event hub on the player object, through which every subsystem reaches the player. It publishes
// `Player`, listens to the controller's and the detection's events, and offers the shared player operations:
// movement lock and walk-only mode, named camera states, a timed immortal window, slow motion, mana per hit,
// 2D and positional sound, dashes toward the locked enemy and a few hit reactions. It also decides the perfect
// dodge and the automatic finisher roll, and wears the weapon in hand every tenth hit.
class PlayerEvents : public engine::Component {
    KIRUE_ENTRY_POINTS(PlayerEvents, engine::Component)
public:
    static constexpr std::string_view kCurrentHealth = "CurrentHealth";
    static constexpr std::string_view kCurrentMana = "CurrentMana";
    // Every fourth frame decides; the others return at once.
    static constexpr int kFramesPerDecision = 4;
    static constexpr int kHitsPerWear = 10;

    // ---- scene values ------------------------------------------------------------------------------------
    engine::Ref<engine::TrailRenderer> PerfectDodgeTrailEffect;
    engine::Template HitSparkVFX;
    engine::Template PoisonGasVFX;
    engine::Template FireBindingVFX;
    engine::Template DamageTakenCameraShake;
    engine::Template AudioSourcePrefab;
    engine::Template HunterBarIntroductionPanel;
    engine::AudioClipRef PerfectDodgeSFX;
    engine::AudioClipRef WeaponSwitchSFX;
    // A clip despite its name.
    engine::AudioClipRef ItemsSwitchVFX;
    engine::AudioClipRef ErrorSFX;
    engine::AudioClipRef ManaIncreaseSFX;
    engine::AudioClipRef DetectSound;
    engine::AudioClipRef OnEquipSound;
    engine::AudioClipRef OnUnequipSound;
    // Stamina added per mana gain; the stats overwrite it from the stored "ManaPerHit".
    int StaminaPerHit = 10;
    // Set while the player is inside a bridge volume: enemies that found the player forget it.
    bool PleaseForgetPlayer = false;
    // The gameplay HUD; player and HUD are separate templates, so it is taken from the melee input's HUD.
    engine::Ref<::HUDController> HUDController;
    int enemieslayerMask = 512;

    // ---- found at run time -------------------------------------------------------------------------------
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Outline> highlight;
    engine::Ref<::AnimationEvents> animationEvents;
    engine::Ref<engine::Animator> ManaBarPopUpTextAnimator;
    engine::Ref<engine::Animator> DashOnClickEffectsAnim;
    engine::Ref<engine::Button> DodgeButton;
    int KatanaHitCounts = 0;
    int GreatKatanaHitCounts = 0;
    int DualKatanaHitCounts = 0;
    std::vector<engine::Ref<engine::Collider>> NearbyEnemiesForSlowing;
    engine::Ref<engine::GameObject> BindingEffectContainer;

    // ---- statics (one set for the run; a scene change does not reset them) ---------------------------------
    static inline engine::Ref<engine::GameObject> Player;
    static inline bool PerfectDodgeDuration = false;
    static inline bool isLerpingToEnemy = false;
    static inline bool CinematicEntry = false;
    static inline bool isMizuElixirInEffect = false;

    // ---- operations ----------------------------------------------------------------------------------------
    void DisableMovement();
    void EnableMovement();
    void WalkOnly(bool active);
    void ChangeCameraState(const std::string& StateName, bool LockCamera);
    void ChangeToDefaultCameraState();
    void ChangeToFinisherCameraState();
    void ChangeToDeathCameraState();
    void ResetCamera();
    void UnlockCamera();
    void DontTakeDamageForAWhile(float delay);
    void SetMortalBoolFalse();
    // Step routine; the caller starts it.
    engine::Routine SlowTime(float SlowIntensity, float startDelay, float Duration);
    void IncreaseMana();
    void PlayAudio(const engine::AudioClipRef& clip);
    void PlayAudio(const engine::AudioClipRef& clip, float volume);
    void PlayAudio2D(const engine::AudioClipRef& clip, float volume);
    void PlayAudio2D(const engine::AudioClipRef& clip);
    void Poisoned();
    void GetFireBinded();
    void destroyFireBind();
    void ShowHunterBarIntroductionPanel();
    void LeapTowardEnemyForLeapingShuriken(engine::Ref<engine::GameObject> enemy);
    void UnhighlightPlayer();
    void DisablePerfectDodgeTrail();
    void SlowSurroundingEnemies();
    void RevertSlowSurroundingEnemies();
    void ResetDontTriggerWeakAttackBool();
    void PlayerDetect();
    void DelayedStart();

    // Animation events of the player's clips.
    void LeapTowardEnemyForAttack(float timeToMove);
    void LookAtCurrentEnemy();
    void AlignWithSurface();
    void EnableAttackInput();
    void ThrowBackSurroundingEnemies();

    // Listeners.
    void OnStartSprinting();
    void OnDodge();
    void OnRecieveDamage(const engine::DamageRecord& record);
    void OnDead(engine::GameObject& player);
    void OnRevived();
    void OnAttack();
    void OnGiveHit(const engine::DamageRecord& record, engine::Collider& target);
    void OnDetected();
    void CancelImmortalMode(Shrine& shrine);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine MoveToPosition(engine::Ref<engine::GameObject> enemy, float timeToMove, float distanceToReach);
    engine::Routine LeapRoutine(engine::Ref<engine::GameObject> enemy, bool near);
    // Each frame t += frame time / seconds, and the player stands at start + (target - start) x t, until t is 1.
    engine::Routine MoveBetween(engine::Vector3 start, engine::Vector3 target, float seconds);
    engine::Routine HudFadeIn();
    // The perfect-dodge highlight: the sound, the outline for 0.8 s and, off low-end devices, the trail.
    void Highlight();
    void DrawWeaponIfEmptyHanded();
    void FaceTowards(const engine::Vector3& point);
    engine::GameObject* SpawnUnderPlayer(const engine::Template& effect);
    void PlayOn(const engine::AudioClipRef& clip, std::optional<float> volume, bool flat);
    bool IsImmortal() const;
    engine::GameObject* LockedEnemy() const;
    void ShowJoystick(bool shown);

    engine::Routine m_slowTime;
    bool m_leaping = false;
};

KIRUE_ENTRIES(PlayerEvents, KIRUE_ENTRY(PlayerEvents, DisableMovement), KIRUE_ENTRY(PlayerEvents, EnableMovement),
              KIRUE_ENTRY(PlayerEvents, WalkOnly), KIRUE_ENTRY(PlayerEvents, ChangeToDefaultCameraState),
              KIRUE_ENTRY(PlayerEvents, ChangeToFinisherCameraState), KIRUE_ENTRY(PlayerEvents, ChangeToDeathCameraState),
              KIRUE_ENTRY(PlayerEvents, ResetCamera), KIRUE_ENTRY(PlayerEvents, UnlockCamera),
              KIRUE_ENTRY(PlayerEvents, DontTakeDamageForAWhile), KIRUE_ENTRY(PlayerEvents, SetMortalBoolFalse),
              KIRUE_ENTRY(PlayerEvents, IncreaseMana), KIRUE_ENTRY(PlayerEvents, Poisoned),
              KIRUE_ENTRY(PlayerEvents, GetFireBinded), KIRUE_ENTRY(PlayerEvents, destroyFireBind),
              KIRUE_ENTRY(PlayerEvents, ShowHunterBarIntroductionPanel),
              KIRUE_ENTRY(PlayerEvents, LeapTowardEnemyForLeapingShuriken), KIRUE_ENTRY(PlayerEvents, UnhighlightPlayer),
              KIRUE_ENTRY(PlayerEvents, DisablePerfectDodgeTrail), KIRUE_ENTRY(PlayerEvents, SlowSurroundingEnemies),
              KIRUE_ENTRY(PlayerEvents, RevertSlowSurroundingEnemies),
              KIRUE_ENTRY(PlayerEvents, ResetDontTriggerWeakAttackBool), KIRUE_ENTRY(PlayerEvents, PlayerDetect),
              KIRUE_ENTRY(PlayerEvents, DelayedStart), KIRUE_ENTRY(PlayerEvents, LeapTowardEnemyForAttack),
              KIRUE_ENTRY(PlayerEvents, LookAtCurrentEnemy), KIRUE_ENTRY(PlayerEvents, AlignWithSurface),
              KIRUE_ENTRY(PlayerEvents, EnableAttackInput), KIRUE_ENTRY(PlayerEvents, ThrowBackSurroundingEnemies),
              KIRUE_ENTRY(PlayerEvents, OnStartSprinting), KIRUE_ENTRY(PlayerEvents, OnDodge),
              KIRUE_ENTRY(PlayerEvents, OnRevived), KIRUE_ENTRY(PlayerEvents, OnAttack),
              KIRUE_ENTRY(PlayerEvents, OnDetected))

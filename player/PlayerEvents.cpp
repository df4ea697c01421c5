/*
 * Turns the events of the controller, the melee manager and the detection system into animations,
 * effects, camera states, slow motion and moves of the player. Awake publishes the player object,
 * Start finds the components and subscribes, and DelayedStart links the HUD a moment later, so
 * handlers test those links before use. The controller's isImmortal flag and the locked enemy
 * steer most reactions. Many effects come in pairs: one method switches something on and an Invoke
 * switches it off by method name, so a renamed method needs its string changed too.
 */
#include "player/PlayerEvents.h"

#include "app/DisableOnLowEndDevices.h"
#include "app/GameDifficulty.h"
#include "app/services/InterstitialAdsManagerScript.h"
#include "enemies/EnemyPreferences.h"
#include "enemies/FightPracticeManager.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "player/AnimationEvents.h"
#include "player/AutoLockOn.h"
#include "player/GameControllerHooks.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"
#include "player/SprintingCameraShake.h"
#include "player/SwordSpecialAttacks.h"
#include "player/WeaponManager.h"
#include "player/WeaponSocketSystem.h"
#include "progression/Shrine.h"

using engine::Vector3;

namespace {

// These strings name animator states, triggers and a state tag. They are matched as text, so they
// must agree with the animator's own names.
constexpr std::string_view kOnClickState = "GameplayUIOnClickVFX";
constexpr std::string_view kManaPopUpState = "TextPopAndFadeAway";
constexpr std::string_view kFinisherMove = "FinisherMove";
constexpr std::string_view kDodgeAttack = "DodgeAttack";
constexpr std::string_view kFrontRolling = "FrontRolling";

// The perfect dodge.
constexpr float kSideDodgeReach = 4;
constexpr double kRevertSlowAfter = 0.4;
// This is also how long an attack may leap at the enemy, since LeapTowardEnemyForAttack tests
// whether the outline is on.
constexpr double kHighlightSeconds = 0.8;
constexpr double kTrailSeconds = 0.3;
constexpr float kSlowRadius = 30;
constexpr float kSlowedAnimatorSpeed = 0.2f;
// The throw-back blast.
constexpr float kThrowBackRadius = 10;
constexpr float kThrowBackDamage = 50;
// The hit slow motion.
constexpr float kHitSlowIntensity = 0.3f;
constexpr float kHitSlowDelay = 0.1f;
constexpr float kHitSlowDuration = 0.12f;
// Dashes and leaps.
constexpr float kDefaultDashSeconds = 0.5f;
constexpr float kDashRaise = 0.1f;
constexpr float kImmortalDashStop = 1;
constexpr float kAttackLeapStop = 1.5f;
constexpr float kShurikenNear = 10;
constexpr float kShurikenLeapStop = 2;
constexpr float kShurikenLeapFar = 7;
constexpr double kShurikenLeapDelay = 0.2;
constexpr float kShurikenLeapSeconds = 0.3f;
constexpr double kShurikenLeapRest = 0.5;
constexpr float kLeapCrossFade = 0.25f;
constexpr float kAlignRayLength = 1.5f;
// Sounds.
constexpr float kManaSoundVolume = 0.3f;
constexpr float kDetectSoundVolume = 0.5f;
// Timed steps.
constexpr double kDelayedStart = 0.1;
constexpr double kUnlockCameraAfter = 0.1;
constexpr double kDeathCameraAfter = 0.1;
constexpr double kFireBindSeconds = 3;
constexpr float kFireBindCrossFade = 0.25f;
constexpr double kWeakAttackBlockSeconds = 0.5;
constexpr double kUndetectableAfterRevival = 3;
constexpr double kHeldEnemyRemoval = 3;
constexpr double kHudFadeDelay = 1;

// The front roll of each weapon class into the automatic finisher, and its cross-fade.
struct FinisherRoll {
    std::string_view state;
    float crossFade;
};
// The default case also serves a player without a weapon class, who gets the plain roll.
FinisherRoll FinisherRollOf(WeaponManager::WeaponType type) {
    switch (type) {
        case WeaponManager::WeaponType::Sword: return {"RollFrontSwordFullBody", 0};
        case WeaponManager::WeaponType::GreatSword: return {"RollFrontGreatSwordFullBody", 0.25f};
        case WeaponManager::WeaponType::TwinSwords: return {"RollFrontTwinSwordsFullBody", 0};
        default: return {"RollFrontFullBody", 0.25f};
    }
}

// A missing enemy, or one without EnemyPreferences, counts as having no finisher, so callers need
// no null test of their own.
bool FinisherAvailable(const engine::GameObject* enemy) {
    const auto* preferences = enemy ? enemy->GetComponent<EnemyPreferences>() : nullptr;
    return preferences && preferences->FinisherAvailable;
}

}  // namespace

// ---- creation and start -----------------------------------------------------------------------------------------

void PlayerEvents::Awake() {
    // Published in Awake so that the Start of other components can already read it.
    Player = &gameObject();
    // The hooks hold no player: one registration serves every later scene.
    GameControllerHooks::RegisterOnce();
}

void PlayerEvents::Start() {
    tpController = GetComponent<engine::Motor>();
    tpInput = GetComponent<engine::MeleeInput>();
    highlight = GetComponent<engine::Outline>();
    animationEvents = GetComponent<::AnimationEvents>();
    animator = GetComponent<engine::Animator>();
    // The listener sits on the head bone, so sounds are heard from there. It is added only if that
    // bone has none, which avoids a second one.
    if (engine::Animator* a = animator.get())
        if (engine::Transform* head = a->GetBoneTransform(engine::HumanBodyBones::Head))
            if (!head->gameObject().GetComponent<engine::AudioListener>())
                head->gameObject().AddComponent<engine::AudioListener>();

    if (engine::Motor* motor = tpController.get()) {
        motor->onStartSprinting.Add(this, &PlayerEvents::OnStartSprinting);
        motor->onRoll.Add(this, &PlayerEvents::OnDodge);
        motor->onReceiveDamage.Add(this, &PlayerEvents::OnRecieveDamage);
        motor->onDead.Add(this, &PlayerEvents::OnDead);
        motor->onRevived.Add(this, &PlayerEvents::OnRevived);
    } else {
        engine::Log::Warning("PlayerEvents: the character controller is missing.");
    }
    if (engine::MeleeInput* input = tpInput.get()) input->onWeakAttackTriggered.Add(this, &PlayerEvents::OnAttack);
    if (auto* manager = GetComponent<engine::MeleeManager>()) manager->onDamageHit.Add(this, &PlayerEvents::OnGiveHit);
    if (auto* detection = GetComponent<PlayerDetectSystem>()) detection->OnDetected.Add(this, &PlayerEvents::OnDetected);
    // Shrine::OnReset is reached through the class and does not belong to this player, which is
    // why OnDestroy has to take this handler off again.
    Shrine::OnReset.Add(this, &PlayerEvents::CancelImmortalMode);
    Invoke("DelayedStart", kDelayedStart);
}

void PlayerEvents::OnDestroy() {
    // A rest in a later scene must not reach a player that is gone.
    Shrine::OnReset.Remove(this, &PlayerEvents::CancelImmortalMode);
    // A leap cut short by the scene change would otherwise refuse every special attack for the rest of the run.
    if (m_leaping) isLerpingToEnemy = false;
}

void PlayerEvents::DelayedStart() {
    constexpr std::string_view kNoHud = "tpInput or tpInput.hud is not assigned.";
    auto* controller = ::HUDController::OfPlayerInput(tpInput.get(),
                                                      {kNoHud, kNoHud, "HUDController is missing.", engine::LogLevel::Error});
    // Without the HUD the hub works on without its links: no click effects, greying or mana pop-up.
    if (!controller) return;
    HUDController = controller;
    DashOnClickEffectsAnim = controller->DodgeOnClickAnim;
    DodgeButton = controller->DodgeButton;
    ManaBarPopUpTextAnimator = controller->ManaBarPopUpTextAnimator;
    // The fade belongs to a cinematic entry. Low-end devices skip it and keep the HUD as it is.
    if (CinematicEntry && !DisableOnLowEndDevices::isLowEndDevice) StartRoutine(HudFadeIn());
}

engine::Routine PlayerEvents::HudFadeIn() {
    // The references are tested again after the waits because the HUD can be gone by the time the
    // routine resumes.
    engine::Ref<::HUDController> hud = HUDController;
    engine::Transform* parent = hud ? hud->transform().parent() : nullptr;
    engine::Ref<engine::CanvasGroup> group = parent ? parent->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) co_return;
    group->SetAlpha(0);
    co_await engine::Seconds(kHudFadeDelay);
    float alpha = 0;
    // Alpha grows by the frame time, so the fade takes about a second after the one-second delay.
    // With frames of 0.25 s it shows 0, 0.25, 0.5, 0.75 and 1. The line after the loop sets
    // exactly 1 when the steps do not land on it.
    while (group && alpha <= 1) {
        group->SetAlpha(alpha);
        alpha += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (group) group->SetAlpha(1);
}

// ---- every fourth frame -------------------------------------------------------------------------------------------

void PlayerEvents::Update() {
    // The dodge button's state can therefore lag the controller by up to three frames.
    if (engine::Time::frameCount() % kFramesPerDecision != 0) return;
    engine::Motor* motor = tpController.get();
    if (!motor) return;
    if (motor->isSprinting && tpInput && tpInput->verticalInput.GetAxis() == 0)
        if (auto* shake = GetComponent<SprintingCameraShake>()) shake->ResetFootStepCounter();
    if (engine::Button* dodge = DodgeButton.get()) {
        const bool busy = motor->isRolling() || motor->customAction || !motor->isGrounded || motor->isJumping;
        // The button is written only when its state has to change. It is busy while the player
        // rolls, runs a custom action, jumps or is off the ground.
        if (dodge->interactable && busy) dodge->interactable = false;
        else if (!dodge->interactable && !busy) dodge->interactable = true;
    }
}

// ---- movement and camera ------------------------------------------------------------------------------------------

void PlayerEvents::ShowJoystick(bool shown) {
    ::HUDController* hud = ::HUDController::instance.get();
    // The stick is found through the shared HUD instance and not through the HUDController link,
    // so this does not depend on DelayedStart having run.
    engine::TouchStick* stick = hud ? hud->touchStick.get() : nullptr;
    if (stick) stick->hiddenCompletely = !shown;
}

void PlayerEvents::DisableMovement() {
    ShowJoystick(false);
    if (engine::MeleeInput* input = tpInput.get()) {
        input->horizontalInput.enabled = false;
        input->verticalInput.enabled = false;
    }
}

void PlayerEvents::EnableMovement() {
    engine::MeleeInput* input = tpInput.get();
    // DisableMovement does not touch the weak attack, yet it is switched on here. Code that holds
    // the attack input off must expect this call to bring it back.
    if (input) input->weakAttackInput.enabled = true;
    ShowJoystick(true);
    if (input) {
        input->horizontalInput.enabled = true;
        input->verticalInput.enabled = true;
    }
}

void PlayerEvents::WalkOnly(bool active) {
    // Walk-only mode stays while the player is invisible (the invisibility elixir keeps the player walking).
    auto* detection = GetComponent<PlayerDetectSystem>();
    if (!active && detection && detection->DontDetectMe) return;
    if (engine::Motor* motor = tpController.get()) {
        // Both speed sets change together, so switching between free and strafing movement does
        // not bring running back.
        motor->freeSpeed.walkByDefault = active;
        motor->strafeSpeed.walkByDefault = active;
    }
    if (engine::MeleeInput* input = tpInput.get()) input->sprintInput.enabled = !active;
    if (auto* shake = GetComponent<SprintingCameraShake>()) shake->DontShake = active;
}

void PlayerEvents::ChangeCameraState(const std::string& StateName, bool LockCamera) {
    engine::MeleeInput* input = tpInput.get();
    if (!input) return;
    // An empty name keeps the current camera state and changes the lock alone.
    if (!StateName.empty()) input->ChangeCameraState(StateName, true);
    if (engine::ControllerCamera* camera = input->tpCamera.get()) camera->lockCamera = LockCamera;
}

void PlayerEvents::ChangeToDefaultCameraState() { ChangeCameraState("Default", false); }
void PlayerEvents::ChangeToFinisherCameraState() { ChangeCameraState("SwordFinisher", true); }
void PlayerEvents::ChangeToDeathCameraState() { ChangeCameraState("Death", true); }

void PlayerEvents::ResetCamera() {
    engine::ControllerCamera* camera = tpInput ? tpInput->tpCamera.get() : nullptr;
    if (camera) camera->lockCamera = true;
    // The lock lasts 0.1 s. The later unlock does not look at who locked the camera, so a lock set
    // by another method in that time is lifted as well.
    Invoke("UnlockCamera", kUnlockCameraAfter);
}

void PlayerEvents::UnlockCamera() {
    if (engine::ControllerCamera* camera = tpInput ? tpInput->tpCamera.get() : nullptr) camera->lockCamera = false;
}

// ---- immortality and slow motion ---------------------------------------------------------------------------------

bool PlayerEvents::IsImmortal() const { return tpController && tpController->isImmortal; }

void PlayerEvents::DontTakeDamageForAWhile(float delay) {
    if (engine::Motor* motor = tpController.get()) motor->isImmortal = true;
    // The latest call decides the end. After a call for 5 s at time 0, a call for 1 s at time 1
    // ends the window at 2, not at 5. Without the cancel, the older timer could also close a newer
    // window early.
    CancelInvoke("SetMortalBoolFalse");
    Invoke("SetMortalBoolFalse", delay);
}

void PlayerEvents::SetMortalBoolFalse() {
    // The divine elixir's mode ends only by its own mortal mode: a short window that closes meanwhile (a life
    // elixir drunk just before) must not make the player mortal in the middle of it.
    if (const ::AnimationEvents* events = animationEvents.get(); events && events->divineModeActive) return;
    if (engine::Motor* motor = tpController.get()) motor->isImmortal = false;
}

// The start delay and a non-zero slow phase run in scaled time. Intensity 0.3 with a duration of
// 0.12 therefore lasts about 0.4 s on a real clock.
engine::Routine PlayerEvents::SlowTime(float SlowIntensity, float startDelay, float Duration) {
    if (startDelay > 0) co_await engine::Seconds(startDelay);
    engine::Time::SetTimeScale(SlowIntensity);
    // At intensity 0 scaled time stands still: the pause is timed in real seconds.
    if (SlowIntensity != 0) co_await engine::Seconds(Duration);
    else co_await engine::RealSeconds(Duration);
    // The scale goes back to 1, not to the value it had before the slow motion.
    engine::Time::SetTimeScale(1);
    co_await engine::NextFrame();
}

// A rest ends the immortal mode at once: the divine elixir's scheduled end must not fire later.
void PlayerEvents::CancelImmortalMode(Shrine&) {
    engine::Motor* motor = tpController.get();
    if (!motor || !motor->isImmortal) return;
    // MortalMode is left to end the mode when AnimationEvents is present, since that component
    // tracks the divine mode. The bare flag is cleared only without it.
    if (::AnimationEvents* events = animationEvents.get()) {
        events->CancelInvoke("MortalMode");
        events->MortalMode();
    } else {
        motor->isImmortal = false;
    }
}

// ---- mana -------------------------------------------------------------------------------------------------------

void PlayerEvents::IncreaseMana() {
    engine::Motor* motor = tpController.get();
    if (!motor) return;
    // The controller's stamina serves as the mana. The saved value is read back after the gain, so
    // it matches what the controller really holds.
    motor->AddStamina(float(StaminaPerHit));
    engine::Prefs::SetFloat(kCurrentMana, motor->currentStamina);
    PlayAudio(ManaIncreaseSFX, kManaSoundVolume);
    if (engine::Animator* popUp = ManaBarPopUpTextAnimator.get()) popUp->CrossFadeInFixedTime(kManaPopUpState, 0);
    if (auto* special = GetComponent<SwordSpecialAttacks>()) special->StartRoutine(special->EnableAbilityBarGreenGlow());
    ::HUDController* hud = HUDController.get();
    if (!hud) return;
    // One block is 30 stamina; a gain that lands on a block's end animates that block.
    static constexpr float kBlock = 30;
    // The comparison is exact, so only a total of 30, 60, 90, 120 or 150 animates a block. Going
    // from 50 to 60 animates block 1, while going from 55 to 65 crosses the same border and
    // animates none.
    for (int block = 0; block < 5; ++block)
        if (motor->currentStamina == kBlock * float(block + 1)) hud->EnableStaminaBlockForAnimation(block);
}

// ---- sounds --------------------------------------------------------------------------------------------------------

void PlayerEvents::PlayAudio(const engine::AudioClipRef& clip) { PlayOn(clip, std::nullopt, false); }
void PlayerEvents::PlayAudio(const engine::AudioClipRef& clip, float volume) { PlayOn(clip, volume, false); }
void PlayerEvents::PlayAudio2D(const engine::AudioClipRef& clip, float volume) { PlayOn(clip, volume, true); }
void PlayerEvents::PlayAudio2D(const engine::AudioClipRef& clip) { PlayOn(clip, std::nullopt, true); }

// One short-lived sound object per sound, at the player, removed once its sound has played.
void PlayerEvents::PlayOn(const engine::AudioClipRef& clip, std::optional<float> volume, bool flat) {
    // All four public sound methods end up here. A missing clip, prefab or source costs the sound
    // and a warning, nothing more.
    if (!clip) {
        engine::Log::Warning("PlayerEvents: a sound without a clip is not played.");
        return;
    }
    if (!AudioSourcePrefab) {
        engine::Log::Warning("AudioSourcePrefab is missing.");
        return;
    }
    engine::GameObject* object =
        engine::Instantiate(AudioSourcePrefab, transform().position(), engine::Quaternion::Identity());
    auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::Warning("AudioSource is missing on AudioSourcePrefab.");
        return;
    }
    source->clip = clip;
    // Without a volume the source keeps the one set in the prefab.
    if (volume) source->SetVolume(*volume);
    // A spatial blend of 0 makes the sound independent of the distance to the listener.
    if (flat) source->SetSpatialBlend(0);
    source->Play();
}

void PlayerEvents::OnDetected() { PlayAudio2D(DetectSound, kDetectSoundVolume); }

// ---- hit reactions -------------------------------------------------------------------------------------------------

engine::GameObject* PlayerEvents::SpawnUnderPlayer(const engine::Template& effect) {
    // The effect becomes a child of the player and so moves with it. Callers that keep the result
    // must allow for null.
    if (!effect) return nullptr;
    return engine::Instantiate(effect, &transform());
}

void PlayerEvents::Poisoned() {
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("Poisoned", 0);
    SpawnUnderPlayer(PoisonGasVFX);
}

void PlayerEvents::GetFireBinded() {
    // The reference is kept so that the effect can be removed by the timer or by the player's
    // death, whichever comes first.
    BindingEffectContainer = SpawnUnderPlayer(FireBindingVFX);
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("FireBinded", kFireBindCrossFade);
    Invoke("destroyFireBind", kFireBindSeconds);
}

void PlayerEvents::destroyFireBind() {
    // Both the timer and OnDead call this. Once the effect is gone the reference is empty and a
    // second call does nothing.
    if (engine::GameObject* effect = BindingEffectContainer.get()) engine::Destroy(effect);
}

void PlayerEvents::ShowHunterBarIntroductionPanel() {
    engine::Time::SetTimeScale(0);
    if (HunterBarIntroductionPanel) engine::Instantiate(HunterBarIntroductionPanel);
    else engine::Log::Warning("HunterBarIntroductionPanel is missing.");
}

// ---- the perfect dodge and the finisher roll -----------------------------------------------------------------------

engine::GameObject* PlayerEvents::LockedEnemy() const { return AutoLockOn::currentEnemy.get(); }

void PlayerEvents::DrawWeaponIfEmptyHanded() {
    // Called before the dodge attack and the finisher are triggered, so that those moves start
    // with the weapon in hand.
    if (!WeaponSocketSystem::IsEmptyHanded) return;
    if (auto* sockets = GetComponent<WeaponSocketSystem>()) sockets->EquipWeapon();
}

void PlayerEvents::Highlight() {
    PlayAudio(PerfectDodgeSFX);
    // The outline is more than a visual: while it is enabled, LeapTowardEnemyForAttack accepts a
    // leap.
    if (engine::Outline* outline = highlight.get()) outline->SetEnabled(true);
    Invoke("UnhighlightPlayer", kHighlightSeconds);
    // Low-end devices get the sound and the outline but no trail, so no timer for the trail is
    // started either.
    if (DisableOnLowEndDevices::isLowEndDevice) return;
    if (engine::TrailRenderer* trail = PerfectDodgeTrailEffect.get()) trail->SetEmitting(true);
    Invoke("DisablePerfectDodgeTrail", kTrailSeconds);
}

void PlayerEvents::UnhighlightPlayer() {
    if (engine::Outline* outline = highlight.get()) outline->SetEnabled(false);
}

void PlayerEvents::DisablePerfectDodgeTrail() {
    if (engine::TrailRenderer* trail = PerfectDodgeTrailEffect.get()) trail->SetEmitting(false);
}

void PlayerEvents::OnStartSprinting() {
    if (engine::Animator* effects = DashOnClickEffectsAnim.get()) effects->Play(kOnClickState);
}

void PlayerEvents::OnDodge() {
    engine::Motor* motor = tpController.get();
    // Sprinting ends on every roll, before any test for a perfect dodge.
    if (motor) motor->isSprinting = false;
    if (engine::Animator* effects = DashOnClickEffectsAnim.get()) effects->Play(kOnClickState);
    engine::GameObject* enemy = LockedEnemy();
    // A perfect dodge needs an open dodge window, a locked enemy and a mortal player.
    // OnRecieveDamage closes the window, so a hit taken first rules the dodge out.
    if (!motor || IsImmortal() || !PerfectDodgeDuration || !enemy) return;
    engine::Animator* a = animator.get();
    if (!a) return;
    const bool frontRoll = motor->InTaggedState(kFrontRolling);
    // A front roll leads to the finisher only when the enemy allows one and the player is
    // strafing. Any other front roll returns without a highlight, so a roll past an enemy is not
    // rewarded.
    if (frontRoll && FinisherAvailable(enemy) && motor->isStrafing) {
        DrawWeaponIfEmptyHanded();
        a->SetTrigger(kFinisherMove);
    } else if (frontRoll) {
        return;
    } else {
        // A side or back roll close to the locked enemy: the dodge attack, with the enemies around slowed.
        if (Vector3::Distance(enemy->transform().position(), transform().position()) >= kSideDodgeReach) return;
        DrawWeaponIfEmptyHanded();
        SlowSurroundingEnemies();
        Invoke("RevertSlowSurroundingEnemies", kRevertSlowAfter);
        a->SetTrigger(kDodgeAttack);
    }
    Highlight();
}

void PlayerEvents::SlowSurroundingEnemies() {
    // Only colliders whose own object has EnemyPreferences are kept. An enemy with two colliders
    // is listed twice, which does no harm because the speed is set, not multiplied.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), kSlowRadius, enemieslayerMask,
                                                                     engine::QueryTriggerInteraction::Ignore))
        if (collider->GetComponent<EnemyPreferences>()) NearbyEnemiesForSlowing.push_back(collider);
    for (const auto& enemy : NearbyEnemiesForSlowing)
        if (enemy)
            if (auto* a = enemy->GetComponent<engine::Animator>()) a->speed = kSlowedAnimatorSpeed;
}

void PlayerEvents::RevertSlowSurroundingEnemies() {
    // Enemies can be destroyed during the slowdown, so each reference is tested before use. The
    // animator speed is set to 1, whatever it was before. The list is then emptied for the next
    // dodge.
    for (const auto& enemy : NearbyEnemiesForSlowing)
        if (enemy)
            if (auto* a = enemy->GetComponent<engine::Animator>()) a->speed = 1;
    NearbyEnemiesForSlowing.clear();
}

// An enemy with several colliders in range is damaged once per collider.
void PlayerEvents::ThrowBackSurroundingEnemies() {
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), kThrowBackRadius,
                                                                     enemieslayerMask,
                                                                     engine::QueryTriggerInteraction::Ignore)) {
        // A target needs both EnemyPreferences and Health on the collider's own object. Trigger
        // colliders are already left out by the query.
        if (!collider->GetComponent<EnemyPreferences>()) continue;
        auto* health = collider->GetComponent<engine::Health>();
        if (!health) continue;
        engine::DamageRecord record(kThrowBackDamage);
        record.damageType = "GreatSwordSA";
        record.senderParent = &transform();
        health->TakeDamage(record);
    }
}

// ---- the controller's events ------------------------------------------------------------------------------------

void PlayerEvents::FaceTowards(const Vector3& point) {
    Vector3 direction = point - transform().position();
    // Dropping the height keeps the player upright when the point lies above or below. The limit
    // of 1e-8 is a squared length, so a point within 0.0001 horizontally leaves the rotation
    // alone.
    direction.y = 0;
    if (direction.SqrMagnitude() > 1e-8f) transform().SetRotation(engine::Quaternion::LookRotation(direction.Normalized()));
}

void PlayerEvents::OnRecieveDamage(const engine::DamageRecord& record) {
    // A hit ends the dodge window and the highlight first, so it also takes away the leap that the
    // highlight allows. This happens for immortal players too.
    PerfectDodgeDuration = false;
    UnhighlightPlayer();
    engine::Motor* motor = tpController.get();
    if (!motor) return;
    // During a custom action the player is not turned, so the action keeps its direction.
    if (engine::Transform* sender = record.sender.get(); sender && !motor->customAction) FaceTowards(sender->position());

    // Read before the lock can change below, so the spark test compares the attacker with the
    // enemy that was locked when the hit landed.
    engine::GameObject* enemy = LockedEnemy();
    // The lock moves to a new attacker unless the player is in the middle of an attack.
    // Projectiles are excluded and leave the lock where it is.
    if (engine::Transform* parent = record.senderParent.get(); parent && record.damageType != "Projectile")
        if (&parent->gameObject() != enemy && !motor->isAttacking())
            if (auto* lockOn = GetComponent<AutoLockOn>()) lockOn->SetTargetEnemy(parent->gameObject());

    const bool mortal = !motor->isImmortal;
    if (mortal && motor->isAttacking() && !motor->InTaggedState(engine::ControllerTags::IgnoreHitReaction) &&
        record.damageType == "UninterruptedAttack" && enemy && record.Attacker() == enemy)
        SpawnUnderPlayer(HitSparkVFX);

    // An immortal player gets neither the shake nor the slow motion.
    if (mortal) {
        if (DamageTakenCameraShake)
            engine::Instantiate(DamageTakenCameraShake, transform().position(), engine::Quaternion::Identity());
        // One hit slow motion at a time: a second hit starts it over.
        StopRoutine(m_slowTime);
        // The handle is kept so that the next hit can stop this run. Two runs at once would let
        // the earlier one reset the time scale during the later one.
        m_slowTime = StartRoutine(SlowTime(kHitSlowIntensity, kHitSlowDelay, kHitSlowDuration));
    }
    // Health is stored as a whole number with the fraction cut off, so 57.8 is saved as 57. A dead
    // player's health is not written.
    if (!motor->isDead()) engine::Prefs::SetInt(kCurrentHealth, int(motor->currentHealth()));
}

void PlayerEvents::OnGiveHit(const engine::DamageRecord&, engine::Collider& target) {
    // Every tenth landed hit with one weapon class wears the weapon in hand; the classes count apart.
    if (!FightPracticeManager::isTrainingMode) {
        // The pointer selects the counter of the weapon class in hand and stays null without one.
        // Nine sword hits followed by one great sword hit wear nothing; the next sword hit then
        // wears the sword.
        int* counter = nullptr;
        switch (WeaponManager::weaponType) {
            case WeaponManager::WeaponType::Sword: counter = &KatanaHitCounts; break;
            case WeaponManager::WeaponType::GreatSword: counter = &GreatKatanaHitCounts; break;
            case WeaponManager::WeaponType::TwinSwords: counter = &DualKatanaHitCounts; break;
            case WeaponManager::WeaponType::None: break;
        }
        if (counter && ++*counter >= kHitsPerWear) {
            if (auto* weapons = GetComponent<WeaponManager>()) weapons->DecreaseDurabilityOfEquippedWeapon();
            *counter = 0;
        }
    }

    // The automatic finisher roll, on Easy and Hard only.
    if (GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Normal) return;
    engine::GameObject* enemy = LockedEnemy();
    engine::Motor* motor = tpController.get();
    engine::MeleeInput* input = tpInput.get();
    // The struck object must itself be the locked enemy, so a swing that also catches a bystander
    // does not start the roll on the bystander's account. Immortal players are left out, as they
    // are for the perfect dodge.
    if (!TutorialScript::TutorialShowed || !enemy || !motor || !input || motor->isImmortal || !motor->isStrafing ||
        &target.gameObject() != enemy || !FinisherAvailable(enemy))
        return;
    // Taps that were continuing a combo are held off for 0.5 s and triggers already set are
    // dropped. Otherwise a weak attack could take over from the roll.
    input->DontTriggerWeakAttack = true;
    Invoke("ResetDontTriggerWeakAttackBool", kWeakAttackBlockSeconds);
    input->ResetAttackTriggers();
    if (engine::Animator* a = animator.get()) {
        const FinisherRoll roll = FinisherRollOf(WeaponManager::weaponType);
        // The roll is started directly, and the trigger then carries it on into the finisher.
        a->CrossFadeInFixedTime(roll.state, roll.crossFade);
        a->SetTrigger(kFinisherMove);
    }
    // The automatic finisher gets the same sound and outline as a perfect dodge.
    Highlight();
}

void PlayerEvents::ResetDontTriggerWeakAttackBool() {
    if (engine::MeleeInput* input = tpInput.get()) input->DontTriggerWeakAttack = false;
}

void PlayerEvents::OnDead(engine::GameObject&) {
    if (GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Hard)
        if (InterstitialAdsManagerScript* ads = InterstitialAdsManagerScript::Instance.get()) ads->ShowAd();
    if (::AnimationEvents* events = animationEvents.get())
        if (engine::GameObject* held = events->currentEnemy.get()) {
            // An enemy held by the player is detached first, so it no longer moves with the
            // player's body during the 3 s before its removal.
            held->transform().SetParent(nullptr);
            engine::Destroy(held, kHeldEnemyRemoval);
        }
    if (engine::Motor* motor = tpController.get()) motor->lockMovement = true;
    Invoke("ChangeToDeathCameraState", kDeathCameraAfter);
    // The fire binding goes at once instead of waiting for its timer.
    destroyFireBind();
}

void PlayerEvents::OnRevived() {
    engine::Log::Info("Player Revived");
    if (engine::Motor* motor = tpController.get()) motor->lockMovement = false;
    // Enemies overlook the revived player for 3 s, until PlayerDetect clears this flag. It is
    // separate from DontDetectMe, so the end of this grace period does not end an invisibility
    // elixir.
    if (auto* detection = GetComponent<PlayerDetectSystem>()) detection->DontDetectMeDemon = true;
    Invoke("PlayerDetect", kUndetectableAfterRevival);
    ChangeToDefaultCameraState();
}

void PlayerEvents::PlayerDetect() {
    if (auto* detection = GetComponent<PlayerDetectSystem>()) detection->DontDetectMeDemon = false;
}

void PlayerEvents::EnableAttackInput() {
    if (engine::MeleeInput* input = tpInput.get()) input->weakAttackInput.enabled = true;
}

// ---- dashes and leaps ----------------------------------------------------------------------------------------------

void PlayerEvents::OnAttack() {
    engine::GameObject* enemy = LockedEnemy();
    // The dash belongs to the immortal mode: a mortal player's attack does not move the player
    // here.
    if (!IsImmortal() || !enemy) return;
    // Within a distance of 1 the player is close enough and stays put. The time of 0 selects the
    // default of half a second.
    if (Vector3::Distance(enemy->transform().position(), transform().position()) > kImmortalDashStop)
        StartRoutine(MoveToPosition(enemy, 0, kImmortalDashStop));
}

void PlayerEvents::LeapTowardEnemyForAttack(float timeToMove) {
    engine::GameObject* enemy = LockedEnemy();
    const engine::Outline* outline = highlight.get();
    // The enabled outline stands for a recent perfect dodge or finisher roll. Without it, attacks
    // are not drawn towards the enemy.
    if (!enemy || !outline || !outline->enabled()) return;
    if (Vector3::Distance(enemy->transform().position(), transform().position()) > kAttackLeapStop)
        StartRoutine(MoveToPosition(enemy, timeToMove, kAttackLeapStop));
}

engine::Routine PlayerEvents::MoveToPosition(engine::Ref<engine::GameObject> enemy, float timeToMove,
                                              float distanceToReach) {
    if (!enemy) co_return;
    // A zero or negative time is replaced because MoveBetween divides by it.
    const float duration = timeToMove <= 0 ? kDefaultDashSeconds : timeToMove;
    const Vector3 start = transform().position();
    // The end point is fixed at the start, so an enemy that moves afterwards is not followed. The
    // gap is measured back along the player's own facing. With the player at z = 0 facing +z, the
    // enemy at z = 5 and a gap of 1.5, the move ends at z = 3.5, raised by 0.1.
    const Vector3 target =
        enemy->transform().position() - transform().forward() * distanceToReach + Vector3::Up() * kDashRaise;
    co_await MoveBetween(start, target, duration);
    AlignWithSurface();
}

engine::Routine PlayerEvents::MoveBetween(Vector3 start, Vector3 target, float seconds) {
    float t = 0;
    while (t < 1) {
        // Waiting first means that the first step is taken in the next frame with that frame's
        // time. A move of 0.5 s with frames of 0.125 s advances t by 0.25 and takes four steps.
        co_await engine::NextFrame();
        t += engine::Time::deltaTime() / seconds;
        transform().SetPosition(Vector3::Lerp(start, target, t));
    }
}

void PlayerEvents::LeapTowardEnemyForLeapingShuriken(engine::Ref<engine::GameObject> enemy) {
    if (!enemy) return;
    // The choice between the two kinds of leap is made now, before the 0.2 s delay inside the
    // routine.
    const bool near = Vector3::Distance(enemy->transform().position(), transform().position()) < kShurikenNear;
    StartRoutine(LeapRoutine(enemy, near));
}

engine::Routine PlayerEvents::LeapRoutine(engine::Ref<engine::GameObject> enemy, bool near) {
    // isLerpingToEnemy is shared and outlives this object, while m_leaping records that this
    // player set it. OnDestroy needs the second to know whether the first is its own to clear.
    isLerpingToEnemy = true;
    m_leaping = true;
    co_await engine::Seconds(kShurikenLeapDelay);
    if (engine::Animator* a = animator.get()) {
        switch (WeaponManager::weaponType) {
            case WeaponManager::WeaponType::TwinSwords: a->CrossFadeInFixedTime("LeapForwardTwinSwords", kLeapCrossFade); break;
            case WeaponManager::WeaponType::GreatSword: a->CrossFadeInFixedTime("LeapForwardGreatSword", kLeapCrossFade); break;
            case WeaponManager::WeaponType::Sword: a->CrossFadeInFixedTime("LeapForwardSword", kLeapCrossFade); break;
            // Without a weapon class no leap animation starts, but the move below still takes
            // place.
            case WeaponManager::WeaponType::None: break;
        }
    }
    PlayAudio(PerfectDodgeSFX);
    // Read after the delay, so movement during those 0.2 s does not make the player jump back.
    const Vector3 start = transform().position();
    // A near leap stops 2 short of the enemy: one standing 6 straight ahead gives a move of 4. A
    // far leap covers 7 along the facing, and so does a near one whose enemy has vanished during
    // the delay.
    Vector3 target = near && enemy ? enemy->transform().position() - transform().forward() * kShurikenLeapStop
                                   : start + transform().forward() * kShurikenLeapFar;
    target.y += kDashRaise;
    co_await MoveBetween(start, target, kShurikenLeapSeconds);
    AlignWithSurface();
    LookAtCurrentEnemy();
    // The leap flag stays set through this rest. Together with the delay and the move, it is held
    // for about 1 s.
    co_await engine::Seconds(kShurikenLeapRest);
    isLerpingToEnemy = false;
    m_leaping = false;
}

void PlayerEvents::LookAtCurrentEnemy() {
    if (engine::GameObject* enemy = LockedEnemy()) FaceTowards(enemy->transform().position());
}

// The ground below decides the tilt; a ray that finds none leaves the rotation as it was.
void PlayerEvents::AlignWithSurface() {
    engine::RaycastHit hit;
    // The ray follows the player's own downward direction, not the world's, and tests the Default
    // layer alone, so objects on other layers do not count as ground.
    if (!engine::Physics::Raycast(transform().position(), -transform().up(), hit, kAlignRayLength,
                                  1 << engine::Layers::Default))
        return;
    // The rotation from the current up to the ground's normal is put in front of the present one,
    // which tilts the player without choosing a new heading. On ground that already matches the
    // player's up direction it changes nothing.
    transform().SetRotation(engine::Quaternion::FromToRotation(transform().up(), hit.normal) *
                            transform().localRotation());
}

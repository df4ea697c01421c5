/*
 * Turns named callbacks, controller events and delayed calls into the player's effects, attacks,
 * finishers, thrown objects and elixir powers. Start caches the sibling components and subscribes
 * to damage and rolls; later methods read those handles and usually skip a step whose component is
 * missing. Input often arrives as shared state: the last bullet, last ability, last elixir, locked
 * enemy or weapon type. Longer effects are begun by one method and ended by another, scheduled by
 * its name in a string, so a renamed method needs its Invoke and CancelInvoke strings changed too.
 * Finishers need HoldLockedEnemy before any placement and DisableFinisherMove afterwards.
 */
#include "player/AnimationEvents.h"

#include <array>
#include <cmath>

#include "app/GameDifficulty.h"
#include "app/StoredValues.h"
#include "enemies/EnableEnemiesNearPlayer.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "player/Abilities.h"
#include "player/AutoLockOn.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "player/HUDController.h"
#include "player/KiBar.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "player/Shuriken.h"
#include "player/WeaponManager.h"

using engine::Quaternion;
using engine::Vector3;
using Type = WeaponManager::WeaponType;

namespace {

constexpr std::string_view kOwner = "AnimationEvents";
constexpr std::string_view kKickAttack = "KickAttack";
constexpr int kDefaultElixirDuration = 30;
// The divine elixir.
constexpr double kImmortalModeDelay = 0.2;
// Shorter than kNotWorkingPanelDelay, so on Hard the damage and the hit animation begin before the
// panel sets the time scale to 0.
constexpr double kCancelDelay = 0.2;
constexpr double kNotWorkingPanelDelay = 0.5;
constexpr float kKinematicSeconds = 2.6f;
constexpr double kFireDelay = 0.5;
constexpr double kThrowBackAfter = 2;
constexpr double kCameraBackAfter = 1.4;
constexpr double kLockOnBackAfter = 2;
// Later than kKinematicSeconds: both count from ImmortalMode, so the body is released at 2.6 and
// the game speeds up at 3.
constexpr double kDoubleSpeedAfter = 3;
constexpr double kFireRemoval = 1;
constexpr float kAnimationCrossFade = 0.25f;
constexpr int kCancelReaction = 2;
// Elixirs.
constexpr double kTimedEffectSeconds = 30;
constexpr double kBlackPoisonDelay = 0.8;
// At 2 health the halving takes 1 and leaves 1; below 2 the drink costs no health.
constexpr float kCursedPowerMinimumHealth = 2;
constexpr int kCursedDamageMultiplier = 3;
// Finishers.
constexpr double kFinisherCameraDelay = 0.1;
constexpr double kLockOnAfterFinisher = 1;

// Where the held enemy stands in front of the player, cycle by cycle.
struct Placement {
    // Both values are local to the player, because HoldLockedEnemy makes the enemy a child of the
    // player before Place applies them.
    Vector3 position;
    Vector3 euler;
};
using Placements = std::array<Placement, 3>;
// The index is the cycle number passed to the matching update method. Angles are in degrees and
// may run past a half turn: -205 about y is the same heading as 155.
constexpr Placements kSwordFinisher{{{{-0.14f, 0, 0.872f}, {0, 130, 0}},
                                     {{0, 0, 0.7f}, {0, -205, 0}},
                                     {{-0.17f, 0, 0.72f}, {0, -175, 0}}}};
constexpr Placements kGreatSwordFinisher{
    {{{0, 0, 1.3f}, {0, 165, 0}}, {{0, 0, 1.6f}, {0, 165, 0}}, {{0, 0, 1.7f}, {0, 165, 0}}}};
constexpr Placements kTwinSwordFinisher{
    {{{0, 0, 1}, {0, -180, 0}}, {{-0.5f, 0, 1.1f}, {0, -180, 0}}, {{0.1f, 0, 0.8f}, {0, -180, 0}}}};
// A single placement rather than a table, so its update method accepts only cycle 0.
constexpr Placement kGreatSwordBackStab{{0.2f, 0, 2}, {0, 15, 0}};
constexpr Placements kTwinSwordsBackStab{{{{0, -0.35f, 0.69f}, {-7.7f, 0, 0}},
                                          {{0.035f, -0.4f, 0.72f}, {-7.7f, 0, 0}},
                                          {{0, -0.25f, 0.88f}, {-15, 0, 0}}}};

// Read from the stored values at every use, with 30 when nothing is stored. A changed duration
// therefore applies from the next drink, while ends already scheduled keep their old time.
int ElixirDuration() {
    return stored_values::Int(kOwner, AnimationEvents::kElixirDuration, kDefaultElixirDuration);
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------------

void AnimationEvents::Start() {
    animator = GetComponent<engine::Animator>();
    body = GetComponent<engine::Rigidbody>();
    playerEvents = GetComponent<PlayerEvents>();
    elixirs = GetComponent<Elixirs>();
    specialAttacks = GetComponent<Abilities>();
    tpController = GetComponent<engine::Motor>();
    tpInput = GetComponent<engine::MeleeInput>();
    meleeManager = GetComponent<engine::MeleeManager>();
    // Without the controller neither event is subscribed, so hits spawn no blood and rolls remove
    // no slash. The other methods test the handle again themselves.
    if (engine::Motor* motor = tpController.get()) {
        motor->onReceiveDamage.Add(this, &AnimationEvents::OnRecieveDamage);
        motor->onRoll.Add(this, &AnimationEvents::OnDodge);
    } else {
        engine::Log::Warning(kOwner, ": the character controller is missing.");
    }
}

// A missing controller counts as not immortal.
bool AnimationEvents::IsImmortal() const { return tpController && tpController->isImmortal; }

// Looked up at each call, and an outline that exists but is disabled does not count.
bool AnimationEvents::IsHighlighted() const {
    const auto* outline = GetComponent<engine::Outline>();
    return outline && outline->enabled();
}

// Returns null for an unassigned template, which lets callers pass optional effects without
// checking them first.
engine::GameObject* AnimationEvents::SpawnUnderPlayer(const engine::Template& effect) {
    if (!effect) return nullptr;
    return engine::Instantiate(effect, &transform());
}

// The effect is made under the player and only then unparented, so it starts from the player's
// place but no longer follows later movement.
engine::GameObject* AnimationEvents::SpawnDetached(const engine::Template& effect) {
    engine::GameObject* spawned = SpawnUnderPlayer(effect);
    if (spawned) spawned->transform().SetParent(nullptr, true);
    return spawned;
}

// Falls back to the player's own transform when there is no animator or the rig has no chest bone,
// so the effect still appears.
engine::GameObject* AnimationEvents::SpawnUnderChest(const engine::Template& effect) {
    if (!effect) return nullptr;
    const engine::Animator* a = animator.get();
    engine::Transform* chest = a ? a->GetBoneTransform(engine::HumanBodyBones::Chest) : nullptr;
    return engine::Instantiate(effect, chest ? chest : &transform());
}

// ---- the controller's events -----------------------------------------------------------------------------------------

void AnimationEvents::OnDodge() {
    if (engine::GameObject* slash = tempWeaponSlashes.get()) engine::Destroy(slash);
}

void AnimationEvents::OnRecieveDamage(const engine::DamageRecord& record) {
    engine::Motor* motor = tpController.get();
    // Taken once at the top because it decides two things: whether running attacks are cut off,
    // and whether blood is shown further down.
    const bool immortal = IsImmortal();
    if (!immortal) {
        // A hit that lands cancels the current slash in every case. The special attack effect
        // stays if the controller is in a state tagged to ignore hit reactions, since that attack
        // goes on playing.
        if (engine::GameObject* slash = tempWeaponSlashes.get()) engine::Destroy(slash);
        if (engine::GameObject* effect = tempWeaponSpecialAttacksVFX.get();
            effect && !(motor && motor->InTaggedState(engine::ControllerTags::IgnoreHitReaction)))
            engine::Destroy(effect);
    }
    // Kicks show their own effect instead of blood, and this test stands before the immortal
    // check, so an immortal player still shows the kick.
    if (record.damageType == kKickAttack) {
        SpawnUnderPlayer(KickDamageEffects);
        return;
    }
    if (immortal) return;
    // Blood from the side the hit came from: the left splash for a hit from the left, the right one from the
    // right, the third for the front and the back.
    std::size_t entry = 2;
    // Without a sender or a controller the side is unknown and entry 2 stays. An angle of 90 picks
    // entry 1, -90 picks entry 0, and other angles keep 2.
    if (engine::Transform* sender = record.sender.get(); sender && motor) {
        const int angle = motor->HitAngle(sender->position());
        if (angle == 90) entry = 1;
        else if (angle == -90) entry = 0;
    }
    // A list with fewer than three entries is allowed: a hit whose entry is absent spawns no
    // blood.
    if (entry < BloodSplashes.size()) SpawnUnderPlayer(BloodSplashes[entry]);
}

// ---- slashes -------------------------------------------------------------------------------------------------------

void AnimationEvents::Slash(const std::vector<engine::Template>& plain, const std::vector<engine::Template>& fire,
                            int slash, bool detach) {
    // Slash events that fire while the controller runs a custom action are ignored.
    if (tpController && tpController->customAction) return;
    // Either state is enough for the fire version. The two lists may differ in length, so a slash
    // number must be valid for both or it works only in one state.
    const std::vector<engine::Template>& list = IsImmortal() || IsHighlighted() ? fire : plain;
    // Slash numbers count from 1: number 1 reads index 0, and number 3 in a list of two is refused
    // with a warning.
    if (slash < 1 || slash > int(list.size())) {
        engine::Log::Warning(kOwner, ": no slash ", slash, " among ", list.size(), ".");
        return;
    }
    engine::GameObject* spawned = SpawnUnderPlayer(list[std::size_t(slash - 1)]);
    if (!spawned) return;
    // Remembered so that OnDodge and OnRecieveDamage can remove it. Only the newest slash is
    // tracked; an earlier one is no longer reached through this handle.
    tempWeaponSlashes = spawned;
    if (detach) spawned->transform().SetParent(nullptr, true);
    // The slash hits with the damage of the weapon that swung it.
    const engine::MeleeManager* manager = meleeManager.get();
    // The damage comes from the right-hand weapon for all three weapon kinds. With no weapon
    // there, the hit box keeps the value set in its template.
    const engine::MeleeWeapon* weapon = manager ? manager->rightWeapon() : nullptr;
    if (auto* box = spawned->GetComponentInChildren<engine::HitBox>(true); box && weapon)
        box->damage.damageValue = weapon->damage.damageValue;
}

// A sword slash moves with the player; the heavier weapons' slashes stay where they were cut.
void AnimationEvents::EnableSwordSlash(int slash) { Slash(SwordSlashes, FireSwordSlashes, slash, false); }
void AnimationEvents::EnableTwinSwordSlash(int slash) { Slash(TwinSwordSlashes, FireTwinSwordSlashes, slash, true); }
void AnimationEvents::EnableGreatSwordSlash(int slash) {
    Slash(GreatSwordSlashes, FireGreatSwordSlashes, slash, true);
}

// ---- effects -------------------------------------------------------------------------------------------------------

void AnimationEvents::SpawnSpecialEffect(const engine::Template& effect) {
    // The handle changes only when something was spawned, so an unassigned effect leaves the
    // previous one tracked. Effects spawned here can be removed by a hit, unlike those made
    // directly with SpawnUnderPlayer or SpawnDetached.
    if (engine::GameObject* spawned = SpawnUnderPlayer(effect)) tempWeaponSpecialAttacksVFX = spawned;
}

void AnimationEvents::SpawnSwordSpecialEffects() { SpawnSpecialEffect(KatanaDragonWrath); }
void AnimationEvents::SpawnGreatSwordSpecialEffects() { SpawnSpecialEffect(GreatKatanaDragonBreath); }
void AnimationEvents::SpawnTwinSwordSpecialEffects() { SpawnSpecialEffect(DualKatanaDragonClaws); }
void AnimationEvents::SpawnSwordThrustEffects() { SpawnSpecialEffect(KatanaThrustEffects); }
void AnimationEvents::SpawnGreatSwordThrustEffects() { SpawnSpecialEffect(GreatKatanaThrustEffects); }
void AnimationEvents::SpawnDualSwordThrustEffects() { SpawnSpecialEffect(DualKatanaThrustEffects); }
void AnimationEvents::SpawnGreatSwordFierySlices() { SpawnSpecialEffect(GreatKatanaFierySlices); }
void AnimationEvents::SpawnSwordDimensionSlash() { SpawnSpecialEffect(KatanaDimensionSlash); }
void AnimationEvents::SpawnDualSwordsPiercingDragon() { SpawnSpecialEffect(DualKatanaPiercingDragon); }

void AnimationEvents::SpawnDodgeDust() { SpawnDetached(DodgeDustEffects); }
void AnimationEvents::SpawnEarthFallDust() { SpawnDetached(EarthFallDustEffects); }
void AnimationEvents::SpawnDivineElixirEarthHitEffects() { SpawnDetached(DivineElixirEarthHitEffects); }
void AnimationEvents::SpawnAlmightyPushEffects() {
    if (!AlmightyPushEffects) {
        engine::Log::Warning("AlmightyPushEffects is not assigned.");
        return;
    }
    SpawnUnderPlayer(AlmightyPushEffects);
}
void AnimationEvents::SpawnKickEffects() { SpawnUnderPlayer(KickEffects); }
void AnimationEvents::InstantiateGreatSwordFinisherDustEffects() { SpawnUnderPlayer(GreatKatanaFinisherDustEffects); }
void AnimationEvents::SpawnDivineEnergyEffects() { SpawnUnderChest(DivineElixirEnergy); }

// Made at the player's world position with no parent and no rotation, so the player's later
// movement does not carry it along.
void AnimationEvents::EnableSwordFinisherCameraShake() {
    if (SwordFinisherCameraShake)
        engine::Instantiate(SwordFinisherCameraShake, transform().position(), Quaternion::Identity());
}

// ---- movement, body and gun ----------------------------------------------------------------------------------------

void AnimationEvents::Disablemovement() {
    engine::Log::Info("Disablemovement from Animation");
    if (PlayerEvents* events = playerEvents.get()) events->DisableMovement();
}

void AnimationEvents::Enablemovement() {
    engine::Log::Info("Enablemovement from Animation");
    if (PlayerEvents* events = playerEvents.get()) events->EnableMovement();
}

// While kinematic, the body is not moved by physics forces. The release is scheduled here, so
// callers give a length and need no matching call.
void AnimationEvents::isKinematic(float seconds) {
    if (engine::Rigidbody* b = body.get()) b->isKinematic = true;
    Invoke("isKinematicFalse", seconds);
}

void AnimationEvents::isKinematicFalse() {
    if (engine::Rigidbody* b = body.get()) b->isKinematic = false;
}

// The gun object belongs to Abilities; without that component or its gun this does nothing.
void AnimationEvents::EnableGun() {
    if (engine::GameObject* gun = specialAttacks ? specialAttacks->Gun.get() : nullptr) gun->SetActive(true);
}

void AnimationEvents::DisableGun() {
    if (engine::GameObject* gun = specialAttacks ? specialAttacks->Gun.get() : nullptr) gun->SetActive(false);
}

void AnimationEvents::InvokeOnAttackTriggerEvent() { OnAttack.Raise(); }

// Deals the full maximum health as one hit without a reaction, so the ordinary damage path handles
// the death. The controller is looked up again if the cached handle is empty.
void AnimationEvents::KillMe() {
    engine::Motor* motor = tpController ? tpController.get() : GetComponent<engine::Motor>();
    if (!motor) {
        engine::Log::Warning("AnimationEvents: the player's controller is missing.");
        return;
    }
    motor->TakeDamage(engine::DamageRecord::NoReaction(float(motor->maxHealth())));
}

// ---- the divine elixir ---------------------------------------------------------------------------------------------

void AnimationEvents::DivineElixirDrunk() {
    if (GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Hard) {
        // On Hard the elixir turns on its drinker; the reason is told once.
        if (engine::Prefs::GetInt(kDivineElixirNotWorkingMessage) == 0) {
            // The flag is stored before the panel appears, so a second drink within the half
            // second does not queue another panel.
            engine::Prefs::SetInt(kDivineElixirNotWorkingMessage, 1);
            Invoke("ShowDivineElixirNotWorkingPanel", kNotWorkingPanelDelay);
        }
        Invoke("CancelDivineElixir", kCancelDelay);
        return;
    }
    // The divine mode's own flag, not the immortal one: a short immortal window (a life elixir's) must not
    // swallow the transformation.
    if (divineModeActive) {
        // Drinking again restarts the countdown without replaying the transformation. With a
        // duration of 30, a second drink 20 seconds in ends the mode at 50, not at 30.
        CancelInvoke("MortalMode");
        Invoke("MortalMode", ElixirDuration());
    } else {
        Invoke("ImmortalMode", kImmortalModeDelay);
    }
}

// Stops game time even when the panel template is missing. Nothing in this method starts it again.
void AnimationEvents::ShowDivineElixirNotWorkingPanel() {
    engine::Time::SetTimeScale(0);
    if (DivineElixirNotWorkingPanel) engine::Instantiate(DivineElixirNotWorkingPanel);
    else engine::Log::Warning("DivineElixirNotWorkingPanel is missing.");
}

void AnimationEvents::CancelDivineElixir() {
    if (engine::Motor* motor = tpController.get()) {
        // A quarter of the current health, rounded down: 90 gives 22.5 and so 22 damage. Because
        // it follows current health, repeated drinks take less each time.
        engine::DamageRecord record(std::trunc(motor->currentHealth() / 4));
        record.damageType = "GunAttack";
        record.reactionID = kCancelReaction;
        motor->TakeDamage(record);
    }
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("Heavy Hit", kAnimationCrossFade);
    SpawnUnderChest(DivineElixirEnergyReverse);
}

// Everything is timed from this call: fire at 0.5, camera back at 1.4, enemies thrown back and
// lock-on restored at 2, body released at 2.6, double speed at 3, and the end after the elixir
// duration.
void AnimationEvents::ImmortalMode() {
    // Set here and not at the drink, so DivineElixirDrunk extends the mode only once it has really
    // begun.
    divineModeActive = true;
    PlayerEvents* events = playerEvents.get();
    auto* lockOn = GetComponent<AutoLockOn>();
    isKinematic(kKinematicSeconds);
    if (DivineElixirCamShake) engine::Instantiate(DivineElixirCamShake, transform().position(), Quaternion::Identity());
    Invoke("AddFireToPlayer", kFireDelay);
    if (events) events->ChangeCameraState("DivineElixirCamera", false);
    // The cursed power elixir writes this same field, so the latest write decides the multiplier.
    // MortalMode puts it back to 1.
    if (engine::MeleeManager* manager = meleeManager.get()) manager->customDamageMultiplier = kDivineDamageMultiplier;
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("DivineElixirAnim", kAnimationCrossFade);
    if (lockOn) lockOn->DisableAutoLockOn();
    if (engine::Motor* motor = tpController.get()) motor->isImmortal = true;
    if (events) {
        // These are scheduled on PlayerEvents, whose methods they name. MortalMode does not cancel
        // them when the mode ends early.
        events->Invoke("ThrowBackSurroundingEnemies", kThrowBackAfter);
        events->Invoke("ChangeToDefaultCameraState", kCameraBackAfter);
        events->Invoke("ResetCamera", kCameraBackAfter);
    }
    // Undoes the DisableAutoLockOn above; the lock stays off through the camera move and returns
    // after it.
    if (lockOn) lockOn->Invoke("EnableAutoLockOn", kLockOnBackAfter);
    Invoke("MortalMode", ElixirDuration());
    Invoke("DoubleGameSpeed", kDoubleSpeedAfter);
}

// The time scale affects the whole game, so enemy animators get their own speed alongside it. Only
// enemies in the list at this moment are changed.
void AnimationEvents::DoubleGameSpeed() {
    engine::Time::SetTimeScale(kDoubledGameSpeed);
    SetAllEnemiesAnimatorSpeed(kEnemySpeedWhileDoubled);
}

void AnimationEvents::AddFireToPlayer() {
    engine::SkinnedMeshRenderer* bodyRenderer = PlayersBody.get();
    if (FireVFXForPlayer && bodyRenderer) {
        engine::GameObject* fire = engine::Instantiate(FireVFXForPlayer, &bodyRenderer->transform());
        if (auto* updater = fire ? fire->GetComponent<engine::MeshEffectUpdater>() : nullptr) {
            // The updater has to know which mesh to cover before UpdateMeshEffect runs, so this
            // assignment comes first.
            updater->meshObject = &bodyRenderer->gameObject();
            updater->UpdateMeshEffect();
        }
        PlayerFireEffects = fire;
    }
    // Outside the condition, so the screen effects appear even when the fire template or the body
    // renderer is missing.
    ShowDivineScreenEffects(true);
}

// Ends the mode by writing normal values back, not the values found when it began: time scale 1,
// damage multiplier 1, enemy speed 1 and immortality off. It does not test whether the mode was
// active.
void AnimationEvents::MortalMode() {
    // A mode ended early (a rest, a dialogue) must not speed the game up or set the player alight afterwards.
    CancelInvoke("DoubleGameSpeed");
    CancelInvoke("AddFireToPlayer");
    divineModeActive = false;
    engine::Time::SetTimeScale(1);
    if (engine::MeleeManager* manager = meleeManager.get()) manager->customDamageMultiplier = 1;
    SetAllEnemiesAnimatorSpeed(1);
    if (engine::Motor* motor = tpController.get()) motor->isImmortal = false;
    SpawnUnderChest(DivineElixirEnergyReverse);
    ShowDivineScreenEffects(false);
    if (engine::GameObject* fire = PlayerFireEffects.get()) {
        // The fire is switched off first and destroyed a second later, which leaves it time to die
        // down.
        if (auto* updater = fire->GetComponent<engine::MeshEffectUpdater>()) updater->DisableEffects();
        engine::Destroy(fire, kFireRemoval);
    }
    // Dropped at once, so a fire that is still dying down is no longer treated as the current one.
    PlayerFireEffects.reset();
}

void AnimationEvents::ShowDivineScreenEffects(bool shown) {
    // Prefers the HUD that PlayerEvents holds and uses the shared instance only when that one is
    // absent.
    HUDController* hud = playerEvents && playerEvents->HUDController ? playerEvents->HUDController.get()
                                                                      : HUDController::instance.get();
    if (engine::GameObject* effects = hud ? hud->DivineElixirScreenEffects.get() : nullptr) effects->SetActive(shown);
}

void AnimationEvents::SetAllEnemiesAnimatorSpeed(float speed) {
    for (const auto& enemy : EnableEnemiesNearPlayer::AllEnemies) {
        // The list can hold empty entries and objects without EnemyPreferences; both are skipped,
        // so only real enemies change speed.
        if (!enemy || !enemy->GetComponent<EnemyPreferences>()) continue;
        if (auto* a = enemy->GetComponent<engine::Animator>()) a->speed = speed;
    }
}

// ---- finishers and back stabs --------------------------------------------------------------------------------------

bool AnimationEvents::HoldLockedEnemy() {
    engine::GameObject* enemy = AutoLockOn::currentEnemy.get();
    if (!enemy) return false;
    // Kept apart from the lock-on's own target because the lock is disabled next, while placement,
    // reaction and release still need this enemy.
    currentEnemy = enemy;
    if (auto* lockOn = GetComponent<AutoLockOn>()) lockOn->DisableAutoLockOn();
    if (PlayerEvents* events = playerEvents.get()) events->UnhighlightPlayer();
    // Place writes local coordinates, so the enemy must be a child of the player before the first
    // placement.
    enemy->transform().SetParent(&transform(), true);
    return true;
}

void AnimationEvents::SlowMotion(float intensity, float delay, float duration) {
    if (PlayerEvents* events = playerEvents.get()) events->StartRoutine(events->SlowTime(intensity, delay, duration));
}

// Runs at the end of both start methods, not when the move is over: it starts the enemy's
// reaction, the finisher camera and the sound. DisableFinisherMove does the closing work.
void AnimationEvents::FinisherEnding() {
    if (engine::GameObject* enemy = currentEnemy.get())
        if (auto* preferences = enemy->GetComponent<EnemyPreferences>()) preferences->EnableFinisherMoveReaction();
    if (PlayerEvents* events = playerEvents.get()) {
        events->Invoke("ChangeToFinisherCameraState", kFinisherCameraDelay);
        events->PlayAudio(FinisherMoveSFX);
    }
}

// Only cycle 0 is placed here; cycles 1 and 2 need their own calls to the update methods as the
// animation goes on. Each weapon has its own slow-motion intensity, delay and duration.
void AnimationEvents::EnableFinisherMove() {
    if (!HoldLockedEnemy()) return;
    switch (WeaponManager::weaponType) {
        case Type::Sword:
            SlowMotion(0.5f, 0.8f, 0.2f);
            UpdateEnemyLocationForSwordFinisherMove(0);
            break;
        case Type::GreatSword:
            SlowMotion(0.7f, 0, 1.3f);
            UpdateEnemyLocationForGreatSwordFinisherMove(0);
            break;
        case Type::TwinSwords:
            SlowMotion(0.7f, 0.5f, 1);
            UpdateEnemyLocationForTwinSwordFinisherMove(0);
            break;
        // Without a weapon there is no slow motion or placement, but the enemy is still held and
        // the reaction, camera and sound still follow.
        case Type::None: break;
    }
    FinisherEnding();
}

// The sword's back stab has neither slow motion nor a placement of its own.
void AnimationEvents::EnableBackStabFinisherMove() {
    if (!HoldLockedEnemy()) return;
    switch (WeaponManager::weaponType) {
        case Type::TwinSwords:
            SlowMotion(0.6f, 2, 0.8f);
            UpdateEnemyLocationForTwinSwordsBackStabFinisherMove(0);
            break;
        case Type::GreatSword:
            SlowMotion(0.8f, 0.7f, 0.2f);
            UpdateEnemyLocationForGreatSwordBackStabFinisherMove(0);
            break;
        default: break;
    }
    FinisherEnding();
}

void AnimationEvents::DisableFinisherMove() {
    // Unparenting needs the handle, so it comes before the reset. The enemy keeps its world
    // position and stops following the player.
    if (engine::GameObject* enemy = currentEnemy.get()) enemy->transform().SetParent(nullptr, true);
    // Let go: a later death of the player must not take this enemy with it.
    currentEnemy.reset();
    if (PlayerEvents* events = playerEvents.get()) events->ChangeToDefaultCameraState();
    // HoldLockedEnemy switched the lock off, and this switches it on again a second later. A
    // finisher that never reaches this method leaves it off.
    if (auto* lockOn = GetComponent<AutoLockOn>()) lockOn->Invoke("EnableAutoLockOn", kLockOnAfterFinisher);
}

void AnimationEvents::Place(Vector3 position, Quaternion rotation) {
    engine::GameObject* enemy = currentEnemy.get();
    // Placement calls that arrive after the release, or without a held enemy, do nothing.
    if (!enemy) return;
    enemy->transform().SetLocalPosition(position);
    enemy->transform().SetLocalRotation(rotation);
}

namespace {
// Any cycle outside the table gives null, and the callers then leave the enemy where it stands:
// with three entries, 0 to 2 are valid and 3 or -1 are ignored.
const Placement* Cycle(const Placements& table, int cycle) {
    return cycle >= 0 && cycle < int(table.size()) ? &table[std::size_t(cycle)] : nullptr;
}
}  // namespace

void AnimationEvents::UpdateEnemyLocationForSwordFinisherMove(int cycle) {
    if (const Placement* p = Cycle(kSwordFinisher, cycle)) Place(p->position, Quaternion::Euler(p->euler));
}

void AnimationEvents::UpdateEnemyLocationForGreatSwordFinisherMove(int cycle) {
    if (cycle == 0) engine::Log::Info("cycle value updated");
    if (const Placement* p = Cycle(kGreatSwordFinisher, cycle)) Place(p->position, Quaternion::Euler(p->euler));
}

void AnimationEvents::UpdateEnemyLocationForTwinSwordFinisherMove(int cycle) {
    if (const Placement* p = Cycle(kTwinSwordFinisher, cycle)) Place(p->position, Quaternion::Euler(p->euler));
}

void AnimationEvents::UpdateEnemyLocationForGreatSwordBackStabFinisherMove(int cycle) {
    if (cycle == 0) Place(kGreatSwordBackStab.position, Quaternion::Euler(kGreatSwordBackStab.euler));
}

void AnimationEvents::UpdateEnemyLocationForTwinSwordsBackStabFinisherMove(int cycle) {
    if (const Placement* p = Cycle(kTwinSwordsBackStab, cycle)) Place(p->position, Quaternion::Euler(p->euler));
}

// ---- the gun and the throwables --------------------------------------------------------------------------------------

void AnimationEvents::Shoot() {
    // Returns before the bullet is cleared, so a shot cut off by death stays recorded in
    // lastShotBullet.
    if (tpController && tpController->isDead()) return;
    const engine::Template* bullet = nullptr;
    switch (Bullets::lastShotBullet) {
        case Bullets::AllBullets::BeastBullet: bullet = &BeastBulletPrefab; break;
        case Bullets::AllBullets::SilverBullet: bullet = &SilverBulletPrefab; break;
        case Bullets::AllBullets::CommonBullet: bullet = &CommonBulletPrefab; break;
        // With no bullet waiting there is nothing to fire. Each other case sets the pointer, which
        // is why it can be dereferenced below without a test.
        case Bullets::AllBullets::None: return;
    }
    SpawnDetached(*bullet);
    // Clearing it makes each recorded shot fire once; a repeated event finds None and returns.
    Bullets::lastShotBullet = Bullets::AllBullets::None;
}

void AnimationEvents::ThrowFlyingBomb() { SpawnDetached(FlyingBomb); }
void AnimationEvents::ThrowFlyingBefriender() { SpawnDetached(FlyingBefriender); }
void AnimationEvents::ThrowParalyticBomb() { SpawnDetached(ParalyticExplosion); }

// Enemies in the smoke lose the player: the lock is let go.
void AnimationEvents::ThrowSmokeBomb() {
    SpawnDetached(SmokeBomb);
    if (auto* lockOn = GetComponent<AutoLockOn>()) {
        lockOn->DisableAutoLockOn();
        lockOn->EnableAutoLockOn();
    }
}

// The shuriken leaves the hand at the chest, not the feet: made at the feet it would touch the ground it was thrown
// over at the first physics step and end where it began. It flies the way the player faces, whatever the chest's turn.
void AnimationEvents::ThrowShuriken() {
    engine::GameObject* thrown = SpawnUnderChest(Shuriken);
    if (!thrown) return;
    // Its type is set before its first frame, where it takes its damage and target.
    if (auto* shuriken = thrown->GetComponentInChildren<::Shuriken>(true)) {
        const Abilities::AllSpecialAttacks used =
            specialAttacks ? specialAttacks->lastUsedAbility : Abilities::AllSpecialAttacks::None;
        // Any ability other than the two named ones, or a missing Abilities component, gives the
        // normal shuriken.
        shuriken->shurikenType = used == Abilities::AllSpecialAttacks::LeapingShuriken     ? Shuriken::ShurikenTypes::Leaping
                                 : used == Abilities::AllSpecialAttacks::ExpandingShuriken ? Shuriken::ShurikenTypes::Expanding
                                                                                           : Shuriken::ShurikenTypes::Normal;
    }
    thrown->transform().SetParent(nullptr, true);
    // Set after unparenting: the shuriken was made under the chest bone and would otherwise keep
    // that bone's turn.
    thrown->transform().SetRotation(transform().rotation());
}

// ---- elixirs --------------------------------------------------------------------------------------------------------

void AnimationEvents::AteElixir() {
    engine::Motor* motor = tpController.get();
    Elixirs* drinker = elixirs.get();
    // A dead player gets no effect, and the elixir stays recorded because the reset at the end is
    // not reached.
    if (!motor || motor->isDead() || !drinker) return;
    using E = Elixirs::AllElixir;
    const float duration = float(ElixirDuration());
    switch (drinker->lastAteElixir) {
        case E::LifeElixir: {
            tempElixir = SpawnUnderChest(LifeElixirVFX);
            // ChangeHealth receives the new total, not the gain. With 40 of 100 health it is
            // passed 90; an odd maximum such as 101 adds 50.
            motor->ChangeHealth(motor->currentHealth() + std::trunc(float(motor->maxHealth()) / 2));
            // The next scene starts from the healed health, not from the one stored before the drink.
            engine::Prefs::SetInt(PlayerEvents::kCurrentHealth, int(motor->currentHealth()));
            OnHeal.Raise();
            break;
        }
        case E::KiElixir:
            tempElixir = SpawnUnderChest(KiElixirVFX);
            // Looked up on the first Ki elixir and then kept. The shared instance is tried only
            // when the HUD has no bar object.
            if (!kiBar) {
                const HUDController* hud = playerEvents ? playerEvents->HUDController.get() : nullptr;
                engine::GameObject* bar = hud ? hud->KiBar.get() : nullptr;
                kiBar = bar ? bar->GetComponent<KiBar>() : KiBar::instance.get();
            }
            if (KiBar* bar = kiBar.get()) bar->IncreaseKi();
            else engine::Log::Warning(kOwner, ": the Ki bar is missing; the Ki elixir gives no Ki.");
            break;
        case E::ManaElixir:
            tempElixir = SpawnUnderChest(ManaElixirVFX);
            motor->currentStamina = motor->maxStamina;
            break;
        case E::AnaesthesiaElixir:
            tempElixir = SpawnUnderChest(AnaesthesiaElixirVFX);
            if (engine::GameObject* effect = tempElixir.get()) engine::Destroy(effect, kTimedEffectSeconds);
            motor->DontGetInterrupt = true;
            EndTimedElixirLater("DisableOpiumElixirEffects", duration);
            break;
        case E::CursedPowerElixir:
            tempElixir = SpawnUnderChest(CursedPowerElixirVFX);
            if (engine::GameObject* effect = tempElixir.get()) engine::Destroy(effect, kTimedEffectSeconds);
            // Half the current health, rounded down, so the drink cannot kill by itself: 5 health
            // loses 2 and keeps 3.
            if (motor->currentHealth() >= kCursedPowerMinimumHealth)
                motor->TakeDamage(engine::DamageRecord::NoReaction(std::trunc(motor->currentHealth() / 2)));
            if (engine::MeleeManager* manager = meleeManager.get()) manager->customDamageMultiplier = kCursedDamageMultiplier;
            OnAttackPowerIncreased.Raise();
            EndTimedElixirLater("DisableTatariElixirEffects", duration);
            break;
        case E::BlackPoisonElixir:
            tempElixir = SpawnUnderChest(BlackPoisonElixirVFX);
            Invoke("KillMe", kBlackPoisonDelay);
            break;
        case E::DivineElixir:
            tempElixir = SpawnUnderChest(DivineElixir);
            // On Hard no divine mode follows, so there is no duration to count down.
            if (GameDifficulty::currentDifficultyMode != GameDifficulty::DifficultyMode::Hard)
                drinker->StartElixirDurationTimer();
            DivineElixirDrunk();
            break;
        case E::InvisibleElixir:
            tempElixir = SpawnUnderChest(InvisibleElixirVFX);
            if (engine::GameObject* effect = tempElixir.get()) engine::Destroy(effect, duration);
            if (auto* detection = GetComponent<PlayerDetectSystem>()) detection->DontDetectMe = true;
            if (PlayerEvents* events = playerEvents.get()) events->WalkOnly(true);
            EndTimedElixirLater("DisableMienaiElixirEffects", duration);
            break;
        case E::WaterElixir:
            tempElixir = SpawnUnderChest(WaterElixirVFX);
            if (engine::GameObject* effect = tempElixir.get()) engine::Destroy(effect, duration);
            PlayerEvents::isMizuElixirInEffect = true;
            EndTimedElixirLater("DisableMizuElixirEffects", duration);
            break;
        case E::None: break;
    }
    // Marks the elixir as used, so a repeated event does nothing until another one is drunk.
    drinker->lastAteElixir = E::None;
}

// Every timed elixir ends its own effect after the stored duration, with the countdown shown: a second drink
// cancels the first one's end, so the effect lasts as long as the restarted countdown shows.
void AnimationEvents::EndTimedElixirLater(std::string_view end, float duration) {
    // Must come before the new Invoke, since cancelling by name afterwards would remove the new
    // end as well. The name has to match the ending method exactly.
    CancelInvoke(end);
    Invoke(end, duration);
    if (Elixirs* drinker = elixirs.get()) drinker->StartElixirDurationTimer();
}

void AnimationEvents::DisableOpiumElixirEffects() {
    if (engine::Motor* motor = tpController.get()) motor->DontGetInterrupt = false;
}

// Visible again first: walk-only mode is not released while the player is hidden.
void AnimationEvents::DisableMienaiElixirEffects() {
    if (auto* detection = GetComponent<PlayerDetectSystem>()) detection->DontDetectMe = false;
    if (PlayerEvents* events = playerEvents.get()) events->WalkOnly(false);
}

// Undoes the cursed power elixir. The event is raised before the multiplier returns to 1, whereas
// the drink sets the multiplier first and raises its event second.
void AnimationEvents::DisableTatariElixirEffects() {
    OnAttackPowerNormal.Raise();
    if (engine::MeleeManager* manager = meleeManager.get()) manager->customDamageMultiplier = 1;
}

// The flag is static on PlayerEvents, so it is shared state rather than part of this object, and
// this call is what clears it after the timed drink.
void AnimationEvents::DisableMizuElixirEffects() { PlayerEvents::isMizuElixirInEffect = false; }

/*
 * Answers the character controller's questions and reacts to its events, using the player's
 * components and shared static state such as the locked enemy, the weapon class and the
 * empty-handed flag. The rules for hits, rolls and attacks first compare the acting object with
 * PlayerEvents::Player, so other characters get the base answer or are let through. OutgoingHit
 * changes the damage record in place, while HitGiven moves the lock-on and then picks either the
 * perfect-dodge freeze or the plain camera shake. Freeze leaves its target on the MeleeManager,
 * where the timed reset finds it again.
 */
#include "player/GameControllerHooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/DisableOnLowEndDevices.h"
#include "app/StoredValues.h"
#include "app/services/GamesService.h"
#include "enemies/EnemyPreferences.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/physics/Collider.h"
#include "player/AutoLockOn.h"
#include "player/HUDController.h"
#include "player/PlayerBackStabFinisher.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "player/SwordSpecialAttacks.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponSocketSystem.h"

using engine::RollChoice;
using Type = WeaponManager::WeaponType;

namespace {

// Passed to stored_values as the reader's name and put at the head of a log line.
constexpr std::string_view kOwner = "GameControllerHooks";
constexpr std::string_view kAttackPower = "AttackPower";
// A tag of animator states, not a stored key.
constexpr std::string_view kPerfectDodging = "IsPerfectDodging";
constexpr std::string_view kCreekEnterExit = "ExitLadderBottomcreekenter";
// Thrown items and bullets that carry the player's attack power on top of their own damage.
constexpr std::array<std::string_view, 5> kPoweredItems{"FlyingBomb", "Shuriken", "CommonBullet", "SilverBullet",
                                                        "BeastBullet"};

// Compares addresses, so while no player is set the answer is false for every object.
bool IsPlayer(const engine::GameObject& object) { return &object == PlayerEvents::Player.get(); }

enum class Direction { Front, Back, Left, Right };

// These words become part of the state names RollOf builds, so their spelling has to match the
// animator's states.
std::string_view DirectionName(Direction d) {
    switch (d) {
        case Direction::Front: return "Front";
        case Direction::Back: return "Back";
        case Direction::Left: return "Left";
        default: return "Right";
    }
}

// The class's roll states and their cross-fade: the light weapons roll at once, the others blend in.
RollChoice RollOf(Type type, Direction direction) {
    // Stays empty for Type::None, which also keeps the 0.25 fade.
    std::string_view weapon;
    float crossFade = 0.25f;
    switch (type) {
        case Type::Sword: weapon = "Sword"; crossFade = 0; break;
        case Type::GreatSword: weapon = "GreatSword"; break;
        case Type::TwinSwords: weapon = "TwinSwords"; crossFade = 0; break;
        case Type::None: break;
    }
    // Sword and Left give the state RollLeftSwordFullBody with a fade of 0; None and Front give
    // RollFrontFullBody with 0.25.
    return {engine::Str("Roll", DirectionName(direction), weapon, "FullBody"), crossFade};
}

// A strong sideways input wins over forward and back, a weak one loses to them: (0.6, 0.8) is
// Right, (0.5, 0.1) is Front, and (0.3, 0) is Right because nothing else is pressed. No input at
// all counts as Front.
Direction DirectionOf(engine::Vector2 input) {
    if (input.x >= GameControllerHooks::kSideRollInput) return Direction::Right;
    if (input.x <= -GameControllerHooks::kSideRollInput) return Direction::Left;
    if (input.y > 0) return Direction::Front;
    if (input.y < 0) return Direction::Back;
    if (input.x > 0) return Direction::Right;
    if (input.x < 0) return Direction::Left;
    return Direction::Front;
}

}  // namespace

void GameControllerHooks::RegisterOnce() {
    // Hooks that are already registered stay in place, so repeated calls neither replace nor
    // duplicate them.
    if (engine::HasControllerHooks()) return;
    engine::SetControllerHooks(std::make_unique<GameControllerHooks>());
}

// ---- the HUD -------------------------------------------------------------------------------------------------------

void GameControllerHooks::InitializeHud(engine::MeleeInput& input, engine::GameObject& hud) {
    HUDController* controller = hud.GetComponent<HUDController>();
    engine::Motor* player = input.motor();
    // An input without a motor ends in the same warning as a HUD without its controller.
    if (!controller || !player) {
        engine::Log::Warning("HUDController is missing.");
        return;
    }
    controller->Initialize(*player);
}

// ---- a landed hit --------------------------------------------------------------------------------------------------

float GameControllerHooks::DurabilityPenalty(float value, int durability, int maximum) {
    const float d = float(std::max(0, durability));
    const float worn = kWornShare * float(maximum);
    // This return also covers a maximum of 0, where worn is 0 as well, so the division further
    // down never divides by zero.
    if (d >= worn) return value;
    // The first cut halves the damage and the second grows with the wear. With a maximum of 100
    // the limit is 40; at durability 20 a hit of 30 drops to 15, then loses trunc(15 * 0.5) = 7
    // and ends at 8. At durability 0 the second cut takes the whole 15. Truncating the cuts keeps
    // a whole damage value whole.
    value = value - std::trunc(value * 0.5f);
    return value - std::trunc(value * (1 - d / worn));
}

void GameControllerHooks::OutgoingHit(engine::MeleeManager& manager, engine::MeleeWeapon&,
                                      engine::DamageRecord& record) {
    if (!IsPlayer(manager.gameObject())) return;
    const SwordStorageSystem* storage = SwordStorageSystem::instance.get();
    const auto* weapons = manager.GetComponent<WeaponManager>();
    if (!storage || !weapons) return;
    // Durability is kept per storage slot but its maximum per weapon name, so two different
    // indices are needed, and both are checked before either table is read.
    const int slot = WeaponManager::currentEquippedStorageIndex;
    const int name = int(weapons->equippedWeaponName);
    // Outside the tables there is nothing to wear.
    if (slot < 0 || slot >= int(storage->WeaponsDurability.size()) || name < 0 || name >= WeaponManager::kWeaponNameCount)
        return;
    record.damageValue = DurabilityPenalty(record.damageValue, storage->WeaponsDurability[std::size_t(slot)],
                                           SwordStorageSystem::WeaponsMaximumDurability[std::size_t(name)]);
}

void GameControllerHooks::HitGiven(engine::MeleeManager& manager, const engine::DamageRecord&,
                                   engine::Collider& target) {
    if (!IsPlayer(manager.gameObject())) return;
    const engine::Animator* animator = manager.GetComponent<engine::Animator>();
    // The lock moves only to an object that carries EnemyPreferences itself; its parents are not
    // searched, unlike in the health lookup further down.
    engine::GameObject& hit = target.gameObject();
    // A strong attack sweeps through several enemies without turning away from the one it was aimed at.
    if (hit.GetComponent<EnemyPreferences>() && &hit != AutoLockOn::currentEnemy.get() &&
        !engine::InTaggedState(animator, engine::ControllerTags::StrongAttack))
        if (auto* lockOn = manager.GetComponent<AutoLockOn>()) lockOn->SetTargetEnemy(hit);

    // The freeze brings its own camera shake, so this branch returns before the plain one could be
    // added to it.
    if (engine::InTaggedState(animator, kPerfectDodging)) {
        Freeze(manager, target);
        return;
    }
    // A target without health, or an immortal one, gives no shake.
    const auto* health = target.GetComponentInParent<engine::Health>();
    if (health && !health->isImmortal && manager.giveHitCameraShake)
        engine::Instantiate(manager.giveHitCameraShake, manager.transform().position(), engine::Quaternion::Identity());
}

// The dodge attack after a perfect dodge freezes both fighters for a moment; a second such hit starts it over.
void GameControllerHooks::Freeze(engine::MeleeManager& manager, engine::Collider& target) {
    // A target still frozen by an earlier hit is released here, because cancelling the pending
    // reset also cancels the release it would have got.
    if (engine::GameObject* earlier = manager.frozenTarget.get())
        if (auto* a = earlier->GetComponent<engine::Animator>()) a->speed = 1;
    manager.CancelFreezeReset();
    auto* targetAnimator = target.GetComponent<engine::Animator>();
    if (!targetAnimator) return;
    // Set before the reset is scheduled, since the callback reads the target from the manager and
    // captures only the manager.
    manager.frozenTarget = &target.gameObject();
    targetAnimator->speed = 0;
    if (auto* own = manager.GetComponent<engine::Animator>()) own->speed = 0;
    if (manager.perfectDodgeHitCameraShake)
        engine::Instantiate(manager.perfectDodgeHitCameraShake, manager.transform().position(),
                            engine::Quaternion::Identity());
    // The manager can be destroyed before the timer fires, so the callback holds a Ref and checks
    // it instead of keeping a plain pointer.
    engine::Ref<engine::MeleeManager> owner = &manager;
    manager.ScheduleFreezeReset(kFreezeSeconds, [owner] {
        engine::MeleeManager* m = owner.get();
        if (!m) return;
        if (engine::GameObject* frozen = m->frozenTarget.get()) {
            if (auto* a = frozen->GetComponent<engine::Animator>()) a->speed = 1;
            else engine::Log::Warning("Animator component not found on targetEnemy.");
        } else {
            engine::Log::Warning("targetEnemy is not assigned.");
        }
        if (auto* own = m->GetComponent<engine::Animator>()) own->speed = 1;
        else engine::Log::Warning("Animator component not found on the player's own object.");
    });
}

// ---- rolls ---------------------------------------------------------------------------------------------------------

bool GameControllerHooks::RollAllowed(engine::Motor& motor) {
    // For the player, the static running flag of the lock-on blocks the roll; other characters are
    // not held back here.
    return !IsPlayer(motor.gameObject()) || !AutoLockOn::IsRunningInStrafingRange;
}

// Takes plain values and reads no game state, so ChooseRoll gathers them first. Strafing with a
// great sword and input (0, -1) gives RollBackGreatSwordFullBody; the same input without strafing
// gives the front roll.
RollChoice GameControllerHooks::RollFor(Type type, bool strafing, bool perfectDodgeWindow, bool finisherReady,
                                        bool emptyHanded, engine::Vector2 input) {
    // The free front roll, and the front roll that turns into the finisher, are the weapon's.
    if (!strafing || (perfectDodgeWindow && finisherReady)) return RollOf(type, Direction::Front);
    const Direction direction = DirectionOf(input);
    // Empty hands borrow the twin swords' states but blend in over 0.25 instead of starting at
    // once. Inside the perfect-dodge window the class's own roll is used even with empty hands.
    if (emptyHanded && !perfectDodgeWindow) return {RollOf(Type::TwinSwords, direction).state, 0.25f};
    return RollOf(type, direction);
}

RollChoice GameControllerHooks::ChooseRoll(engine::Motor& motor, engine::Vector2 input) {
    if (!IsPlayer(motor.gameObject())) return ControllerHooks::ChooseRoll(motor, input);
    // With no locked enemy, or one without EnemyPreferences, the finisher counts as not ready.
    const engine::GameObject* enemy = AutoLockOn::currentEnemy.get();
    const auto* preferences = enemy ? enemy->GetComponent<EnemyPreferences>() : nullptr;
    return RollFor(WeaponManager::weaponType, motor.isStrafing, PlayerEvents::PerfectDodgeDuration,
                   preferences && preferences->FinisherAvailable, WeaponSocketSystem::IsEmptyHanded, input);
}

// ---- attacks -------------------------------------------------------------------------------------------------------

engine::WeakAttackGate GameControllerHooks::WeakAttack(engine::MeleeInput& input) {
    if (!IsPlayer(input.gameObject())) return ControllerHooks::WeakAttack(input);
    // The release that starts a back stab is the back stab's alone.
    if (const auto* backStab = input.GetComponent<PlayerBackStabFinisher>(); backStab && backStab->StabsOnRelease())
        return engine::WeakAttackGate::None;
    // An armed attack has to wait until equipping is over.
    if (!WeaponSocketSystem::IsEquiping && !WeaponSocketSystem::IsEmptyHanded) return engine::WeakAttackGate::Armed;
    // Empty hands strike unarmed only while no current weapon is set; with one set, the press
    // starts nothing.
    if (WeaponSocketSystem::IsEmptyHanded && !WeaponManager::CurrentWeapon) return engine::WeakAttackGate::Unarmed;
    return engine::WeakAttackGate::None;
}

void GameControllerHooks::StrongAttackRefused(engine::MeleeInput& input) {
    if (!IsPlayer(input.gameObject())) return;
    PlayerEvents* events = input.GetComponent<PlayerEvents>();
    // The equip menu is held back until the tutorial has been shown. With an ability equipped, the
    // refusal is not due to a missing choice, so the menu would not help. Both cases get the error
    // sound.
    if (!TutorialScript::TutorialShowed || SwordSpecialAttacks::CheckIfAbilityIsEquipped()) {
        if (events) events->PlayAudio2D(events->ErrorSFX);
        return;
    }
    // Nothing chosen for the class in hand: the equip menu offers the choice.
    engine::GameObject* hud = input.hud.get();
    if (auto* controller = hud ? hud->GetComponent<HUDController>() : nullptr) controller->OpenSwordAbilitiesEquipMenu();
    else engine::Log::Warning(kOwner, ": the HUD is missing; no special attack can be chosen.");
}

// ---- crouching, thrown items, breakables, ladders, lock-on -------------------------------------------------------

bool GameControllerHooks::AutoCrouchAllowed(engine::Motor& motor) {
    return !IsPlayer(motor.gameObject()) || !PlayerDetectSystem::isDetected;
}

// The attack power is read once, at creation, so a later change of the stored value does not reach
// an item through this hook. The bonus is added to the item's own damage, and a missing value adds
// 0.
void GameControllerHooks::ThrownItemCreated(engine::ObjectDamage& item) {
    if (item.usePlayerAsSenderParent)
        if (engine::GameObject* player = PlayerEvents::Player.get()) item.senderParent = &player->transform();
    if (std::find(kPoweredItems.begin(), kPoweredItems.end(), item.attackName) != kPoweredItems.end())
        item.damage.damageValue += float(stored_values::Int(kOwner, kAttackPower, 0));
}

bool GameControllerHooks::BreakOnContact(engine::Breakable&, engine::GameObject& other) {
    if (!IsPlayer(other)) return false;
    // Mere contact is not enough: the player has to be sprinting into the object.
    const auto* motor = other.GetComponent<engine::Motor>();
    return motor && motor->isSprinting;
}

bool GameControllerHooks::LowEndBreakables(engine::Breakable&) { return DisableOnLowEndDevices::isLowEndDevice; }

void GameControllerHooks::BreakReported(engine::Breakable&) {
    GamesService::IncrementAchievement(GamesService::BreakerID, 1);
}

// One state name, compared exactly, is refused; every other bottom exit is allowed.
bool GameControllerHooks::LadderBottomExitAllowed(engine::LadderAction&, std::string_view state) {
    return state != kCreekEnterExit;
}

// The player's lock-on skips objects without EnemyPreferences, while the candidates of other
// characters are not filtered here.
bool GameControllerHooks::AcceptLockOnCandidate(engine::LockOn& lockOn, engine::GameObject& candidate) {
    return !IsPlayer(lockOn.gameObject()) || candidate.GetComponent<EnemyPreferences>() != nullptr;
}

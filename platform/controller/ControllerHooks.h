#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"

// The one way the character-controller template reaches game code. The game derives from ControllerHooks,
// overrides the hooks whose rules it owns, and registers one instance per engine; the template looks it up at
// every call, so a registration made after the player was built is still seen. With nothing registered (the
// engine's own tests, a scene without the game) every hook answers as a plain melee controller would, which is
// what the defaults below do.

namespace engine {

class Breakable;
class Collider;
class LadderAction;
class LockOn;
class MeleeInput;
class MeleeManager;
class MeleeWeapon;
class Motor;
class ObjectDamage;
struct DamageRecord;

// What a released weak-attack button may start, as the game sees its weapon state.
enum class WeakAttackGate {
    None,     // nothing starts
    Armed,    // an attack with the weapon: the stamina test and the strong-attack state test apply
    Unarmed,  // a bare-handed attack: no stamina test
};

// The state a roll cross-fades to, in fixed time.
struct RollChoice {
    std::string state;
    float crossFade = 0.25f;
};

class ControllerHooks {
public:
    virtual ~ControllerHooks() = default;

    // The melee input's HUD object is known (end of the player's first frame).
    virtual void InitializeHud(MeleeInput& input, GameObject& hud) {}

    // A weapon hit box touched a target: the record was copied from the weapon and carries the manager's ids,
    // flags and attack name; the hook may change its value before attack power and multipliers are applied.
    virtual void OutgoingHit(MeleeManager& manager, MeleeWeapon& weapon, DamageRecord& record) {}
    // The record was applied and the damage-hit and give-damage events raised.
    virtual void HitGiven(MeleeManager& manager, const DamageRecord& record, Collider& target) {}

    // A released roll button passed the template's roll conditions; false refuses the roll.
    virtual bool RollAllowed(Motor& motor) { return true; }
    // The state the roll plays; input is the movement input (x sideways, y forward).
    virtual RollChoice ChooseRoll(Motor& motor, Vector2 input) { return {"Roll", 0.25f}; }

    // A released weak-attack button (input enabled, block flag clear). The default attacks with the weapon
    // when the melee manager holds one, bare-handed otherwise.
    virtual WeakAttackGate WeakAttack(MeleeInput& input);
    // A pressed strong-attack button, before the template's stamina test; false starts nothing.
    virtual bool StrongAttackAllowed(MeleeInput& input) { return true; }
    // The stamina did not cover the strong attack's cost.
    virtual void StrongAttackRefused(MeleeInput& input) {}

    // Polled every frame while auto-crouching or inside an auto-crouch volume: false ends the crouch at once
    // and keeps a volume from starting one.
    virtual bool AutoCrouchAllowed(Motor& motor) { return true; }

    // An object-damage component is created (its creation hook), before any game component of the same object
    // starts, so values the game's own start-up sets replace what this hook sets.
    virtual void ThrownItemCreated(ObjectDamage& item) {}

    // Something touched a breakable that breaks on sprint contact: true breaks it. The default breaks it for a
    // sprinting character.
    virtual bool BreakOnContact(Breakable& breakable, GameObject& other);
    // Whether the breakable applies the low-end rule (drops its bodies).
    virtual bool LowEndBreakables(Breakable& breakable) { return false; }
    // A breakable broke without force.
    virtual void BreakReported(Breakable& breakable) {}

    // The exit-bottom input asks to cross-fade to this state; false stays on the ladder.
    virtual bool LadderBottomExitAllowed(LadderAction& ladder, std::string_view state) { return true; }

    // A candidate of the lock-on's sphere search that passed the tag and sight tests; false skips it.
    virtual bool AcceptLockOnCandidate(LockOn& lockOn, GameObject& candidate) { return true; }
};

// Registers the game's hooks on the current engine (replacing any earlier ones); none clears them.
void SetControllerHooks(std::unique_ptr<ControllerHooks> hooks);
// The hooks of the current engine: the registered ones, else the plain defaults.
ControllerHooks& Hooks();
// Whether a game registered hooks on the current engine.
bool HasControllerHooks();

}  // namespace engine

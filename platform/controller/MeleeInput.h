#pragma once

#include <string>

#include "platform/controller/InputButton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

class ControllerCamera;
class LockOn;
class MeleeManager;
class Motor;

// The names of the virtual buttons and axes the template reads; the scene's on-screen controls use the same.
namespace InputNames {
inline constexpr const char* Horizontal = "Horizontal";
inline constexpr const char* Vertical = "Vertical";
inline constexpr const char* CameraX = "Mouse X";
inline constexpr const char* CameraY = "Mouse Y";
inline constexpr const char* WeakAttack = "WeakAttack";
inline constexpr const char* StrongAttack = "StrongAttack";
inline constexpr const char* Roll = "Roll";
inline constexpr const char* Sprint = "Sprint";
inline constexpr const char* Ability = "Ability";
inline constexpr const char* WeaponSwitch = "WeaponSwitch";
inline constexpr const char* Interact = "Interact";
}  // namespace InputNames

// The melee input of the player (the game's melee combat input): reads the buttons and axes, each behind its
// own enable switch, and drives the motor, the melee attacks, the roll and the camera.
//
// - The roll switch is rewritten every frame: on only while strafing with a lock-on target. A roll is asked for
//   when the roll button is released and the roll conditions hold; an attack is cancelled into it, a state that
//   locks movement refuses it.
// - A weak attack starts on release of its button (never on the press) while `DontTriggerWeakAttack` is clear,
//   as the game's gate allows: armed (the stamina must cover the weapon's cost and no strong attack may be
//   playing) or unarmed (no stamina test).
// - A strong attack starts on press unless the weapon forbids it; it spends its cost (the weapon's, or
//   `strongAttackDefaultStaminaCost` without one) and is refused through the game's hook when the stamina is
//   short.
// - The camera turns with the camera axes unless locked, and takes the state asked for by name, else "Crouch",
//   "Strafing" or "Default" by the motor's state.
class MeleeInput : public Component {
public:
    InputAxis horizontalInput{InputNames::Horizontal};
    InputAxis verticalInput{InputNames::Vertical};
    InputAxis rotateCameraXInput{InputNames::CameraX};
    InputAxis rotateCameraYInput{InputNames::CameraY};
    InputButton weakAttackInput{InputNames::WeakAttack};
    InputButton strongAttackInput{InputNames::StrongAttack};
    InputButton rollInput{InputNames::Roll};
    InputButton sprintInput{InputNames::Sprint};
    InputButton abilityInput{InputNames::Ability};
    InputButton weaponSwitchInput{InputNames::WeaponSwitch};
    InputButton interactInput{InputNames::Interact};

    // No weak attack starts while set (the game's weak-attack block; also its suppression of the plain weak
    // attack in the stealth lesson).
    bool DontTriggerWeakAttack = false;
    bool isBlocking = false;
    float strongAttackDefaultStaminaCost = 30;

    Ref<GameObject> hud;
    Ref<ControllerCamera> tpCamera;

    // Hold tests of the game, in unscaled seconds.
    static constexpr double kDodgeHoldTime = 0.3;
    static constexpr double kWeakHoldTime = 1.0;
    static constexpr double kSprintHoldTime = 0.3;
    bool DodgeHeld() const { return rollInput.HeldFor(kDodgeHoldTime); }
    bool SprintHeld() const { return sprintInput.HeldFor(kSprintHoldTime); }
    // True on the frame the weak-attack button has been held for 1 s.
    bool WeakHoldCompleted() const { return weakAttackInput.HoldCompleted(kWeakHoldTime); }
    double weakHeldTime() const { return weakAttackInput.heldTime(); }

    Motor* motor() const { return m_motor.get(); }
    MeleeManager* meleeManager() const;
    LockOn* lockOn() const;
    bool isAttacking() const;

    void TriggerWeakAttack();
    void TriggerStrongAttack();
    void ResetAttackTriggers();

    // Asks the camera for a named state until ResetCameraState; an empty name changes nothing.
    void ChangeCameraState(const std::string& state, bool smooth);
    void ResetCameraState() { m_customCameraState = false; }

    Event<> onWeakAttackTriggered;
    Event<> onStrongAttackTriggered;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine ConnectHud();
    void RollRules();
    void RollInput();
    void WeakAttackInput();
    void StrongAttackInput();
    void CameraInput();

    Ref<Motor> m_motor;
    bool m_customCameraState = false;
    std::string m_customState;
    bool m_smoothCameraState = true;
    std::string m_requestedState;
};

}  // namespace engine

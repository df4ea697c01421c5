/*
 * Turns the player's input into calls on the motor, the animator and the camera. Awake claims the
 * motor, so the motor no longer updates itself; Start then finds the camera and leaves the HUD to
 * a routine that waits for the end of the frame. Update passes movement to the motor and runs its
 * frame before roll, attacks and camera, so those read the state of this frame. An attack passes
 * the game's hook and a stamina test here, and what leaves is an animator trigger and an event.
 */
#include "platform/controller/MeleeInput.h"

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/ControllerHooks.h"
#include "platform/controller/ControllerHud.h"
#include "platform/controller/ControllerTags.h"
#include "platform/controller/Health.h"
#include "platform/controller/LockOn.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/Motor.h"
#include "platform/core/Engine.h"

namespace engine {

MeleeManager* MeleeInput::meleeManager() const { return GetComponent<MeleeManager>(); }
LockOn* MeleeInput::lockOn() const { return GetComponent<LockOn>(); }
bool MeleeInput::isAttacking() const { return m_motor && m_motor->isAttacking(); }

void MeleeInput::Awake() {
    if (Motor* m = GetComponent<Motor>()) {
        m_motor = m;
        // With a driver set, the motor's own Update does nothing, so its frame runs once, from
        // Update below.
        m->m_driver = this;
    }
}

void MeleeInput::Start() {
    // The camera rig is built apart from the player; a scene's one controller camera is this player's.
    if (!tpCamera) tpCamera = Engine::Current().FindObjectOfType<ControllerCamera>();
    if (ControllerCamera* camera = tpCamera.get()) {
        // Links already set are kept; just the empty ones are filled. The motor then reads its
        // movement directions from the camera.
        if (!camera->target) camera->target = &transform();
        if (Motor* m = m_motor.get(); m && !m->rotationReference) m->rotationReference = &camera->transform();
    }
    StartRoutine(ConnectHud());
}

Routine MeleeInput::ConnectHud() {
    // The HUD is built after the player; by the end of the first frame it has started.
    co_await EndOfFrame();
    // A HUD under a character with health is that character's overhead bar (an enemy's), never the player's.
    if (!hud)
        for (ControllerHud* found : Engine::Current().FindObjectsOfType<ControllerHud>())
            if (!found->GetComponentInParent<Health>()) {
                hud = &found->gameObject();
                break;
            }
    GameObject* h = hud.get();
    if (!h) co_return;
    // The motor is optional here: without one the HUD is not connected, but the game's hook still
    // gets it.
    if (ControllerHud* controllerHud = h->GetComponent<ControllerHud>(); controllerHud && m_motor)
        controllerHud->Connect(*m_motor);
    Hooks().InitializeHud(*this, *h);
}

void MeleeInput::Update() {
    Motor* m = m_motor.get();
    if (!m) return;
    // The input must be in place before Sprint, which tests its size, and before UpdateMotor,
    // which moves by it. Sprint still sees the customAction flag left by the previous frame's
    // UpdateMotor.
    m->input = {horizontalInput.GetAxis(), verticalInput.GetAxis()};
    m->Sprint(sprintInput.GetButton());
    m->UpdateMotor();
    RollRules();
    RollInput();
    WeakAttackInput();
    StrongAttackInput();
    CameraInput();
}

// ---- roll -----------------------------------------------------------------------------------------------------------

void MeleeInput::RollRules() {
    // Without a lock-on target the dodge is off; in free locomotion it is off; strafing, it follows the target.
    LockOn* l = lockOn();
    bool target = l && l->currentTarget();
    // This runs ahead of RollInput so that the button is read with this frame's switch. The motor
    // is not tested for null because Update returns early without one.
    rollInput.enabled = target && m_motor->isStrafing;
}

void MeleeInput::RollInput() {
    Motor& m = *m_motor;
    if (!rollInput.GetButtonUp()) return;
    bool conditions = (!m.isRolling() || m.CanRollAgain()) && !m.customAction && m.isGrounded && !m.isJumping &&
                      !m.isDead();
    if (!conditions || !Hooks().RollAllowed(m)) return;
    Log::Info("rolling RollInput");
    // The attack test comes before the locked-movement test: an attack state that also locks
    // movement can still be left by a roll.
    if (isAttacking()) {
        Log::Info("rolling RollInput roll");
        m.Roll();
        return;
    }
    if (m.InTaggedState(ControllerTags::LockMovement)) {
        Log::Info("rolling RollInput return");
        return;
    }
    m.Roll();
}

// ---- attacks --------------------------------------------------------------------------------------------------------

void MeleeInput::TriggerWeakAttack() {
    // Without a motor the animator on this object is used. The event below is raised even when
    // there is no animator or it lacks the parameter.
    if (Animator* a = m_motor ? m_motor->animator() : GetComponent<Animator>())
        if (HasParameter(a, ControllerParameters::WeakAttack)) a->SetTrigger(ControllerParameters::WeakAttack);
    onWeakAttackTriggered.Raise();
}

void MeleeInput::TriggerStrongAttack() {
    if (Animator* a = m_motor ? m_motor->animator() : GetComponent<Animator>())
        if (HasParameter(a, ControllerParameters::StrongAttack)) a->SetTrigger(ControllerParameters::StrongAttack);
    onStrongAttackTriggered.Raise();
}

void MeleeInput::ResetAttackTriggers() {
    // Clears triggers that were set but not yet used by a transition, so a queued attack does not
    // start later.
    Animator* a = m_motor ? m_motor->animator() : GetComponent<Animator>();
    if (!a) return;
    if (HasParameter(a, ControllerParameters::WeakAttack)) a->ResetTrigger(ControllerParameters::WeakAttack);
    if (HasParameter(a, ControllerParameters::StrongAttack)) a->ResetTrigger(ControllerParameters::StrongAttack);
}

void MeleeInput::WeakAttackInput() {
    Motor& m = *m_motor;
    if (!weakAttackInput.GetButtonUp() || DontTriggerWeakAttack || m.isDead()) return;
    switch (Hooks().WeakAttack(*this)) {
        case WeakAttackGate::Armed: {
            MeleeManager* manager = meleeManager();
            // The cost is compared here and not spent. Without a manager or a weapon it is 0, so
            // the stamina does not hold the attack back.
            float cost = manager ? manager->GetAttackStaminaCost() : 0.0f;
            if (m.currentStamina >= cost && !m.InTaggedState(ControllerTags::StrongAttack)) TriggerWeakAttack();
            break;
        }
        case WeakAttackGate::Unarmed: TriggerWeakAttack(); break;
        case WeakAttackGate::None: break;
    }
}

void MeleeInput::StrongAttackInput() {
    Motor& m = *m_motor;
    if (!strongAttackInput.GetButtonDown() || m.isDead()) return;
    MeleeManager* manager = meleeManager();
    // The right hand's weapon decides, else the left's; with both hands empty nothing forbids the
    // attack and the default cost applies.
    MeleeWeapon* weapon = manager ? manager->CurrentActiveAttackWeapon() : nullptr;
    if (weapon && weapon->forbidStrongAttack) return;
    ControllerHooks& hooks = Hooks();
    if (!hooks.StrongAttackAllowed(*this)) return;
    float cost = weapon ? weapon->strongAttackStaminaCost : strongAttackDefaultStaminaCost;
    // Spending the last of the stamina is allowed: with a cost of 30, a stamina of 30 passes and
    // leaves 0, while 29 goes to the refusal hook. The stamina is taken before the trigger is set,
    // so listeners of the attack event see the reduced value.
    if (m.currentStamina - cost >= 0) {
        m.ReduceStamina(cost);
        TriggerStrongAttack();
        return;
    }
    hooks.StrongAttackRefused(*this);
}

// ---- camera -----------------------------------------------------------------------------------------------------------

void MeleeInput::ChangeCameraState(const std::string& state, bool smooth) {
    if (state.empty()) return;
    m_customCameraState = true;
    m_customState = state;
    m_smoothCameraState = smooth;
    m_requestedState.clear();  // asked again: take it again, even under the same name
}

void MeleeInput::CameraInput() {
    ControllerCamera* camera = tpCamera.get();
    if (!camera) return;
    if (!camera->lockCamera) camera->RotateCamera(rotateCameraXInput.GetAxis(), rotateCameraYInput.GetAxis());
    std::string wanted;
    bool smooth = true;
    // A state asked for by name wins over the motor's. Once it is reset, the next frame falls back
    // to the motor's state with a smooth change.
    if (m_customCameraState) {
        wanted = m_customState;
        smooth = m_smoothCameraState;
    } else if (m_motor->isCrouching) {
        wanted = "Crouch";
    } else if (m_motor->isStrafing) {
        wanted = "Strafing";
    } else {
        wanted = "Default";
    }
    // The camera is told just when the name changes; otherwise its change of state would be asked
    // for again every frame.
    if (wanted == m_requestedState) return;
    m_requestedState = wanted;
    camera->ChangeState(wanted, smooth);
}

}  // namespace engine

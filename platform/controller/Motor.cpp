/*
 * Moves a character and keeps its stamina, roll, crouch, sprint and jump states in step with its
 * animator. UpdateMotor is the frame: it reads the flags from the animator's tagged states,
 * recovers stamina, settles crouch and ground, moves, and writes the parameters back. It runs from
 * Update, or from the input component when one drives the motor. Roll just asks the animator for a
 * state; the rolling flag is set when that state is entered and cleared when its tag is gone.
 * Without a moving rigidbody the motor does its own gravity and landing through m_verticalSpeed.
 */
#include "platform/controller/Motor.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerHooks.h"
#include "platform/controller/ControllerTags.h"
#include "platform/controller/LockOn.h"
#include "platform/controller/Ragdoll.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
constexpr float kGroundSkin = 0.05f;     // feet this close to the ground stand on it
constexpr float kRollChainTime = 0.8f;   // normalised time of a roll after which the input may ask again
constexpr float kRunningJumpInput = 0.1f;
constexpr float kStepHeight = 0.5f;      // ground this much higher or lower is followed while walking
constexpr std::string_view kAutoCrouchTag = "AutoCrouch";
}  // namespace

Animator* Motor::animator() const {
    // Start fills the cached reference; before that, or if it has died, the component is looked
    // up.
    if (Animator* a = m_animator.get()) return a;
    return GetComponent<Animator>();
}

bool Motor::InTaggedState(std::string_view tag) const { return engine::InTaggedState(animator(), tag); }

bool Motor::isAttacking() const {
    return InTaggedState(ControllerTags::Attack) || InTaggedState(ControllerTags::StrongAttack);
}

void Motor::Start() {
    if (Animator* a = GetComponent<Animator>()) {
        m_animator = a;
        a->stateEntered.Add(this, &Motor::OnStateEntered);
    }
}

void Motor::Update() {
    // The melee input runs the motor's frame itself, after it has read the input.
    if (!m_driver) UpdateMotor();
}

// ---- stamina ----------------------------------------------------------------------------------------------------

void Motor::AddStamina(float amount) { currentStamina = std::clamp(currentStamina + amount, 0.0f, maxStamina); }

void Motor::ReduceStamina(float amount) {
    AddStamina(-amount);
    // Each expense starts the recovery delay again, so stamina does not come back while it is
    // being spent in quick succession.
    m_staminaWait = staminaRecoveryDelay;
}

// ---- damage -------------------------------------------------------------------------------------------------------

bool Motor::AcceptsDamage(const DamageRecord& record) {
    // A normal roll avoids hits except those that ignore defence; the custom roll below avoids
    // those too. The tag is read as well as the flag because the flag is refreshed just once a
    // frame.
    if (m_rolling && !record.ignoreDefense) return false;
    if (isRollingCustom || InTaggedState(ControllerTags::IsRollingCustom)) return false;
    return true;
}

void Motor::OnDamageTaken(const DamageRecord& record) {
    // The ragdoll comes before the interrupt tests, so it starts even when the character would
    // play no hit reaction.
    if (record.activeRagdoll)
        if (Ragdoll* ragdoll = GetComponent<Ragdoll>()) ragdoll->ActivateRagdoll();
    if (DontGetInterrupt || !record.hitReaction || InTaggedState(ControllerTags::IgnoreHitReaction)) return;
    Animator* a = animator();
    if (!a) return;
    // The reaction's number and direction are set before its trigger, so the transition that the
    // trigger starts picks the right animation.
    if (HasParameter(a, ControllerParameters::ReactionID))
        a->SetInteger(ControllerParameters::ReactionID, record.reactionID);
    if (HasParameter(a, ControllerParameters::HitDirection)) {
        // Without a sender the hit counts as coming from straight ahead.
        Vector3 from = record.sender ? record.sender->position() : transform().position() + transform().forward();
        a->SetFloat(ControllerParameters::HitDirection, float(HitAngle(from)));
    }
    if (HasParameter(a, ControllerParameters::TriggerReaction)) a->SetTrigger(ControllerParameters::TriggerReaction);
}

void Motor::OnDeath() {
    if (isSprinting) EndSprint();
    Animator* a = animator();
    if (HasParameter(a, ControllerParameters::IsDead)) a->SetBool(ControllerParameters::IsDead, true);
}

// ---- operations ---------------------------------------------------------------------------------------------------

void Motor::EndSprint() {
    isSprinting = false;
    onFinishSprinting.Raise();
}

void Motor::Sprint(bool held) {
    if (!held) {
        if (isSprinting) EndSprint();
        return;
    }
    // A sprint under way is not tested again here. UpdateMotor ends it on locked movement or
    // death, and UpdateCrouch on crouching.
    if (isSprinting) return;
    bool free = !lockMovement && !customAction && !m_rolling && !m_onLadder && !isDead() &&
                !InTaggedState(ControllerTags::LockMovement);
    // The input is compared squared, so 0.1 means a stick pushed about 0.32 of the way.
    if (free && isGrounded && !isCrouching && input.SqrMagnitude() > 0.1f) {
        isSprinting = true;
        onStartSprinting.Raise();
    }
}

void Motor::Roll() {
    Log::Info("Player Is Rolling");
    if (m_rolling || customAction || isRollingCustom || InTaggedState(ControllerTags::IsRollingCustom)) return;
    // The game's hook picks the state from the input; an empty name means no roll.
    RollChoice choice = Hooks().ChooseRoll(*this, input);
    Animator* a = animator();
    if (!a || choice.state.empty()) return;
    a->CrossFadeInFixedTime(choice.state, choice.crossFade);
}

bool Motor::CanRollAgain() const {
    Animator* a = animator();
    if (!m_rolling || !a) return false;
    for (int layer = 0; layer < a->layerCount(); ++layer) {
        AnimatorStateInfo next = a->GetNextAnimatorStateInfo(layer);
        // During a transition the incoming state counts first, since it is the newer roll. The
        // first layer that has a rolling state decides: at a normalised time of 0.75 the answer is
        // no, at 0.8 yes.
        AnimatorStateInfo info = next.IsTag(ControllerTags::IsRolling) ? next : a->GetCurrentAnimatorStateInfo(layer);
        if (info.IsTag(ControllerTags::IsRolling)) return info.normalizedTime() >= kRollChainTime;
    }
    return false;
}

void Motor::OnStateEntered(const AnimatorStateInfo& info) {
    // The flag keeps onRoll to one event per roll, even if several tagged states are entered in
    // the course of it.
    if (!info.IsTag(ControllerTags::IsRolling) || m_rolling) return;
    m_rolling = true;
    onRoll.Raise();
}

void Motor::Jump() {
    if (!isGrounded || isJumping || customAction || m_rolling || m_onLadder || lockMovement || isDead()) return;
    isJumping = true;
    // Cleared at once so that Move takes its airborne branch in this frame if it has yet to run.
    isGrounded = false;
    m_verticalSpeed = jumpSpeed;
    // A dynamic body gets the speed directly, because physics moves it vertically; otherwise Move
    // uses m_verticalSpeed.
    if (Rigidbody* body = GetComponent<Rigidbody>(); body && !body->isKinematic) body->velocity.y = jumpSpeed;
    onJump.Raise();
}

void Motor::RunningJump() {
    if (input.SqrMagnitude() > kRunningJumpInput) Jump();
}

// ---- crouch -------------------------------------------------------------------------------------------------------

void Motor::CrouchVolume(Collider& other, bool inside) {
    if (!other.CompareTag(kAutoCrouchTag)) return;
    if (!inside) {
        // Leaving the area just notes it. UpdateCrouch ends the crouch later, once there is room
        // to stand.
        m_inCrouchArea = false;
        return;
    }
    if (m_autoCrouch || !Hooks().AutoCrouchAllowed(*this)) return;
    m_autoCrouch = true;
    m_inCrouchArea = true;
}

bool Motor::CanStandUp() const {
    // The ray starts half a unit above the feet and is shortened by as much, so it ends exactly at
    // standUpHeight.
    Vector3 from = transform().position() + Vector3::Up() * 0.5f;
    return !Physics::Raycast(from, Vector3::Up(), standUpHeight - 0.5f, groundLayers, QueryTriggerInteraction::Ignore);
}

void Motor::UpdateCrouch() {
    // Polled every frame: the game's gate may close at any moment (an enemy sees the player), and the crouch
    // ends at once when it does.
    if ((m_autoCrouch || isCrouching) && !Hooks().AutoCrouchAllowed(*this)) {
        m_autoCrouch = false;
        isCrouching = false;
    }
    // Under a low ceiling the crouch goes on after the area was left, and the room is tested again
    // next frame.
    if (m_autoCrouch && !m_inCrouchArea && CanStandUp()) {
        m_autoCrouch = false;
        isCrouching = false;
    }
    if (m_autoCrouch) isCrouching = true;
    if (isCrouching && isSprinting) EndSprint();
}

// ---- ground and movement ------------------------------------------------------------------------------------------

bool Motor::GroundBelow(const Vector3& from, float maxDistance, float& height, Vector3& normal) const {
    bool found = false;
    RaycastHit hit;
    if (Physics::Raycast(from, Vector3::Down(), hit, maxDistance, groundLayers, QueryTriggerInteraction::Ignore)) {
        height = hit.point.y;
        normal = hit.normal;
        found = true;
    }
    // Besides the colliders there can be an endless flat floor; without a physics system it lies
    // at height 0.
    PhysicsSystem* physics = Engine::Current().FindSystem<PhysicsSystem>();
    bool floor = physics ? physics->floorEnabled : true;
    float floorHeight = physics ? physics->floorHeight : 0.0f;
    // The higher of the two surfaces wins. From y = 2 with a reach of 3, a collider at 0.5 beats a
    // floor at 0, while a floor at 1 beats the collider. A floor above the start point is ignored.
    if (floor && from.y >= floorHeight && from.y - floorHeight <= maxDistance && (!found || floorHeight > height)) {
        height = floorHeight;
        normal = Vector3::Up();
        found = true;
    }
    return found;
}

void Motor::UpdateGround() {
    float height = 0;
    Vector3 normal;
    Vector3 feet = transform().position();
    // Starting half a unit up finds ground that the feet have sunk into slightly. The reach of
    // 0.55 then ends 0.05 below the feet.
    bool below = GroundBelow(feet + Vector3::Up() * 0.5f, 0.5f + kGroundSkin, height, normal);
    // While the character still rises it is not grounded, or a jump would end on its first frame
    // with the ground so near.
    isGrounded = below && m_verticalSpeed <= 0;
    if (isGrounded && isJumping) isJumping = false;
}

void Motor::Move(float dt) {
    if (m_onLadder) return;  // the ladder action moves the character
    Rigidbody* body = GetComponent<Rigidbody>();
    bool dynamic = body && !body->isKinematic;

    Vector2 in = input;
    // No input still walks forward at 0.8. This precedes the lock test, so a locked character does
    // stand still.
    if (walkForwardOnly) in.y = Mathf::Clamp(in.y, 0.8f, 1.0f);
    bool locked = lockMovement || customAction || m_rolling || m_onLadder || isDead() ||
                  InTaggedState(ControllerTags::LockMovement);
    if (locked) in = Vector2::Zero();

    // Directions on the ground plane, from the camera when there is one.
    Transform* ref = rotationReference.get();
    Vector3 forward = ref ? ref->forward() : Vector3::Forward();
    // The camera's pitch is dropped so that looking down does not slow the walk. A camera looking
    // straight down leaves no direction, and the world's forward is used.
    forward.y = 0;
    forward = forward.Normalized();
    if (forward.SqrMagnitude() == 0) forward = Vector3::Forward();
    Vector3 right = Vector3::Cross(Vector3::Up(), forward);
    Vector3 direction = right * in.x + forward * in.y;
    // Capped so that a diagonal is no faster: input (1, 1) has length 1.41 and counts as 1, while
    // a half push of 0.5 gives half the speed.
    float amount = std::min(1.0f, direction.Magnitude());

    const MovementSpeed& speeds = isStrafing ? strafeSpeed : freeSpeed;
    float speed = isSprinting ? speeds.sprintSpeed : (speeds.walkByDefault ? speeds.walkSpeed : speeds.runningSpeed);
    // Crouching comes last and so overrides both sprint and run.
    if (isCrouching) speed = speeds.walkSpeed;
    Vector3 velocity = direction.Normalized() * speed * amount;

    // Facing: free locomotion turns toward the movement; strafing faces the lock-on target, else the camera.
    if (!lockRotation && !locked) {
        Vector3 face;
        if (isStrafing) {
            LockOn* lockOn = GetComponent<LockOn>();
            Transform* target = lockOn ? lockOn->currentTarget() : nullptr;
            face = target ? target->position() - transform().position() : (ref ? forward : Vector3::Zero());
            // The height difference is dropped, so a target above or below does not tilt the
            // character.
            face.y = 0;
        } else if (amount > 0.01f) {
            face = direction;
        }
        if (face.SqrMagnitude() > 1e-6f) {
            Quaternion goal = Quaternion::LookRotation(face.Normalized());
            transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), goal, speeds.rotationSpeed * dt));
        }
    }

    // Ground ahead steeper than the slope limit and higher than the feet cannot be walked onto.
    if (velocity.SqrMagnitude() > 0) {
        // The place this frame's step leads to is probed from half a unit above to half a unit
        // below the feet. Steep ground that leads down is let through; a blocked step cancels all
        // horizontal movement, with no sliding along the slope.
        Vector3 next = transform().position() + velocity * dt;
        float height = 0;
        Vector3 normal;
        if (GroundBelow(next + Vector3::Up() * kStepHeight, 2 * kStepHeight, height, normal) &&
            height > transform().position().y + 0.01f && Vector3::Angle(normal, Vector3::Up()) > slopeLimit)
            velocity = Vector3::Zero();
    }

    if (dynamic) {
        // The vertical speed is left to physics and just copied back, because UpdateGround needs
        // its sign next frame.
        body->velocity.x = velocity.x;
        body->velocity.z = velocity.z;
        m_verticalSpeed = body->velocity.y;
        return;
    }
    Vector3 position = transform().position() + velocity * dt;
    if (!isJumping && isGrounded) {
        // On the ground the feet follow it up and down, a step at most; without ground within a step the fall
        // starts next frame.
        float ground = 0;
        Vector3 normal;
        if (GroundBelow(position + Vector3::Up() * kStepHeight, 2 * kStepHeight, ground, normal)) position.y = ground;
    } else {
        // The speed changes before the position: at 5 with a step of 0.1 s it becomes 4.019, and
        // the character rises by about 0.4.
        m_verticalSpeed -= 9.81f * dt;
        float ground = 0;
        Vector3 normal;
        // Probed from the height before the fall, so that a fast drop past the ground within one
        // frame still finds it and is put back on it.
        bool below = GroundBelow(position + Vector3::Up() * 0.5f, 1000, ground, normal);
        position.y += m_verticalSpeed * dt;
        if (below && position.y <= ground) {
            position.y = ground;
            // With the speed at 0, UpdateGround can report the character as grounded next frame
            // and end the jump.
            m_verticalSpeed = 0;
        }
    }
    transform().SetPosition(position);
}

void Motor::SetParameters() {
    Animator* a = animator();
    if (!a) return;
    // Parameters the animator does not have are skipped, so characters with simpler animators can
    // share this code.
    auto setFloat = [&](std::string_view n, float v) {
        if (HasParameter(a, n)) a->SetFloat(n, v);
    };
    auto setBool = [&](std::string_view n, bool v) {
        if (HasParameter(a, n)) a->SetBool(n, v);
    };
    setFloat(ControllerParameters::InputHorizontal, input.x);
    // Matches the clamp in Move, so the animation walks when the character does.
    setFloat(ControllerParameters::InputVertical, walkForwardOnly ? Mathf::Clamp(input.y, 0.8f, 1.0f) : input.y);
    setBool(ControllerParameters::IsGrounded, isGrounded);
    setBool(ControllerParameters::IsStrafing, isStrafing);
    setBool(ControllerParameters::IsSprinting, isSprinting);
    setBool(ControllerParameters::IsCrouching, isCrouching);
}

void Motor::UpdateMotor() {
    float dt = Engine::Current().clocks().deltaTime;

    // The flags are read first because the steps below and Move depend on them.
    customAction = InTaggedState(ControllerTags::CustomAction);
    isRollingCustom = InTaggedState(ControllerTags::IsRollingCustom);
    if (m_rolling && !InTaggedState(ControllerTags::IsRolling)) m_rolling = false;

    if (staminaRecovery > 0 && currentStamina < maxStamina) {
        // The delay is used up before any recovery; one frame does either the one or the other.
        if (m_staminaWait > 0)
            m_staminaWait -= dt;
        else
            AddStamina(staminaRecovery * dt);
    }

    // The two fixed types overwrite the strafing flag every frame; with another type it stays as
    // set elsewhere.
    if (locomotionType == LocomotionType::OnlyStrafe) isStrafing = true;
    if (locomotionType == LocomotionType::OnlyFree) isStrafing = false;

    // Crouch and ground come before Move, which picks its speed by the one and its walking or
    // falling branch by the other.
    UpdateCrouch();
    UpdateGround();
    if (isSprinting && (lockMovement || isDead())) EndSprint();
    Move(dt);
    SetParameters();
}

}  // namespace engine

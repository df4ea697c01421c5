#pragma once

#include "platform/controller/Health.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Layers.h"

namespace engine {

class Animator;
class AnimatorStateInfo;
class Collider;
class LadderAction;
class LockOn;
class MeleeInput;

enum class LocomotionType {
    FreeWithStrafe,  // free; strafing only while something sets isStrafing
    OnlyStrafe,
    OnlyFree,
};

struct MovementSpeed {
    float walkSpeed = 2;     // metres per second at full input
    float runningSpeed = 4;
    float sprintSpeed = 6;
    bool walkByDefault = false;
    float rotationSpeed = 720;  // degrees per second when turning toward the movement
};

// The character's motor and health in one (the game's third-person controller): locomotion, sprint, roll,
// crouch, jump, stamina and the animator tests the game asks of the player.
//
// Locomotion is free (the character turns toward where it moves) or strafing (it moves sideways and backwards,
// facing the lock-on target or the camera). Movement input comes from the melee input, which also runs the
// motor's frame (UpdateMotor); a motor without an input runs its own frame.
//
// Damage, on top of the health rules: while rolling, a hit that does not ignore defence is dropped; while the
// roll-custom flag is set every hit is dropped; a dropped hit raises no event. A hit that costs health plays
// the hit reaction unless the character is uninterruptible, in an "IgnoreHitReaction" state or the record is a
// no-reaction one. Death does not switch the ragdoll on.
class Motor : public Health {
public:
    // ---- locomotion ----------------------------------------------------------------------------------------
    LocomotionType locomotionType = LocomotionType::FreeWithStrafe;
    MovementSpeed freeSpeed;
    MovementSpeed strafeSpeed;
    bool isStrafing = false;
    // The forward input is held between 0.8 and 1 (a balance beam, a big gate).
    bool walkForwardOnly = false;
    bool lockRotation = false;
    bool lockMovement = false;
    float slopeLimit = 75;  // degrees of ground that can be walked up
    int groundLayers = 1 << Layers::Default;
    float jumpSpeed = 5;    // metres per second upwards at take-off
    float standUpHeight = 1.8f;  // headroom needed to stand up from a crouch

    // The movement input (x sideways, y forward), written by the melee input each frame.
    Vector2 input;
    // Where "forward" points for the input: the camera, when the melee input has one.
    Ref<Transform> rotationReference;

    // ---- stamina ----------------------------------------------------------------------------------------------
    float maxStamina = 100;
    float currentStamina = 0;
    // Stamina regained per second once `staminaRecoveryDelay` seconds have passed since it was last spent;
    // 0 regains nothing.
    float staminaRecovery = 0;
    float staminaRecoveryDelay = 1;
    void AddStamina(float amount);  // clamped to 0..maximum
    void ReduceStamina(float amount);

    // ---- states -------------------------------------------------------------------------------------------------
    bool isSprinting = false;  // the game may clear it (a roll does)
    bool isCrouching = false;
    bool autoCrouch() const { return m_autoCrouch; }
    bool inCrouchArea() const { return m_inCrouchArea; }
    bool isGrounded = true;
    bool isJumping = false;
    bool isRolling() const { return m_rolling; }
    bool isRollingCustom = false;  // mirrors "IsRollingCustom"
    bool customAction = false;     // mirrors "CustomAction"
    bool isUsingLadder() const { return m_onLadder; }

    // The animator test of the game: the current or next state of any layer carries the tag.
    bool InTaggedState(std::string_view tag) const;
    bool isAttacking() const;
    Animator* animator() const;

    // ---- operations ---------------------------------------------------------------------------------------------
    // Starts a sprint while held (and moving, grounded, standing, free to move); ends one when released.
    void Sprint(bool held);
    // Plays the roll the game chooses; nothing while rolling, in a custom action or rolling custom.
    void Roll();
    // Whether a roll under way is far enough along for the input to ask for another.
    bool CanRollAgain() const;
    // Jumps from the ground (not in a custom action, not rolling).
    void Jump();
    // Jumps only while the movement input is not near zero.
    void RunningJump();
    // One frame of the motor.
    void UpdateMotor();

    Event<> onStartSprinting;
    Event<> onFinishSprinting;
    // A roll started: raised when the animator enters a state tagged "IsRolling" while not yet rolling.
    Event<> onRoll;
    Event<> onJump;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override { CrouchVolume(other, true); }
    void OnTriggerStay(Collider& other) override { CrouchVolume(other, true); }
    void OnTriggerExit(Collider& other) override { CrouchVolume(other, false); }

protected:
    bool AcceptsDamage(const DamageRecord& record) override;
    void OnDamageTaken(const DamageRecord& record) override;
    void OnDeath() override;

private:
    friend class LadderAction;
    friend class MeleeInput;

    void OnStateEntered(const AnimatorStateInfo& info);
    void CrouchVolume(Collider& other, bool inside);
    void UpdateCrouch();
    void UpdateGround();
    void Move(float dt);
    bool GroundBelow(const Vector3& from, float maxDistance, float& height, Vector3& normal) const;
    bool CanStandUp() const;
    void EndSprint();
    void SetParameters();

    Ref<Animator> m_animator;
    Ref<MeleeInput> m_driver;
    bool m_rolling = false;
    bool m_autoCrouch = false;
    bool m_inCrouchArea = false;
    bool m_onLadder = false;
    float m_verticalSpeed = 0;
    float m_staminaWait = 0;
};

}  // namespace engine

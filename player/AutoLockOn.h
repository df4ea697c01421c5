#pragma once

#include "platform/core/Engine.h"

namespace engine {
class LadderAction;
class LockOn;
class MeleeInput;
class Motor;
class Toggle;
}  // namespace engine

// The player's automatic lock-on: the controller's lock-on without a lock button. While the camera is in its
// default state it locks onto any suitable enemy in range; once locked it switches the player into strafing
// when the enemy is close or has seen the player, lets a held dodge button run through the strafing range, and
// drops the lock when the target leaves the range. The range is short while nobody sees the player and long
// while somebody does or a boss fights. A HUD toggle switches it off while detected.
class AutoLockOn : public engine::Component {
    KIRUE_ENTRY_POINTS(AutoLockOn, engine::Component)
public:
    static constexpr float kUndetectedRange = 3;
    static constexpr float kDetectedRange = 8;
    // The controller's lock-on holds a target this much farther than the search reaches.
    static constexpr float kControllerRangeMargin = 1;
    // Candidates this much above or below the player are never locked.
    static constexpr float kHeightTolerance = 2;
    // A locked enemy this close switches strafing on even when it has not seen the player.
    static constexpr float kStrafeDistance = 3;
    static constexpr double kDelayedStart = 0.1;

    // The enemy the controller's lock-on holds; none while nothing is locked.
    static inline engine::Ref<engine::GameObject> currentEnemy;
    // The dodge button is held to run through the strafing range; the roll input refuses rolls meanwhile.
    static inline bool IsRunningInStrafingRange = false;

    // ---- scene values -------------------------------------------------------------------------------------
    float LockOnRange = kDetectedRange;
    float defaultLockOnRange = kDetectedRange;
    float bossFightLockOnRange = 20;
    bool RangeIncreased = false;
    float DefaultCameraRotationValue = 6;
    int layerMask = 512;
    bool shouldWork = false;
    engine::Ref<engine::Toggle> LockOnButton;
    // Strafing switched on and off (the HUD's joystick follows).
    engine::Event<> OnEnableStrafing;
    engine::Event<> OnDisableStrafing;

    // ---- found at the delayed start ------------------------------------------------------------------------
    engine::Ref<engine::MeleeInput> tpInput;
    engine::Ref<engine::Motor> tpController;
    engine::Ref<engine::LockOn> lockOn;
    engine::Ref<engine::LadderAction> ladderAction;

    // ---- operations ----------------------------------------------------------------------------------------
    void DisableAutoLockOn();
    void EnableAutoLockOn();
    // While the lock-on is locking, switches its target to that enemy; otherwise nothing.
    void SetTargetEnemy(engine::GameObject& enemy);
    void SetTargetEnemy(engine::Ref<engine::GameObject> enemy);
    void IncreaseLockOnRange();
    void SetLockOnRangeDefault();
    void EnablePlayerStrafingMode();
    void DisablePlayerStrafingMode();
    void EnableCameraStrafingMode();
    void DisableCameraStrafingMode();
    void DelayedStart();

    // ---- listeners ---------------------------------------------------------------------------------------------
    void SetCurrentEnemy(engine::Transform& target);
    void OnLockOn();
    void SetCurrentEnemyToNull();
    void OnUnlockOn();
    void OnLockOnButtonClick(bool value);
    void OnPlayerDetected();
    void OnPlayerUndetected();

    void Start() override;
    void Update() override;

private:
    void OnLockOnTarget(engine::Transform& target);
    void OnUnLockOnTarget(engine::Transform* target);
    void SetRange(float range);
    void ReleaseLock();
    void SearchTargets();
    void ShowToggle(bool shown);
    bool CameraIn(std::string_view state) const;
};

KIRUE_ENTRIES(AutoLockOn, KIRUE_ENTRY(AutoLockOn, DisableAutoLockOn), KIRUE_ENTRY(AutoLockOn, EnableAutoLockOn),
              ::engine::Entry<static_cast<void (AutoLockOn::*)(engine::Ref<engine::GameObject>)>(
                  &AutoLockOn::SetTargetEnemy)>("SetTargetEnemy"),
              KIRUE_ENTRY(AutoLockOn, IncreaseLockOnRange), KIRUE_ENTRY(AutoLockOn, SetLockOnRangeDefault),
              KIRUE_ENTRY(AutoLockOn, EnablePlayerStrafingMode), KIRUE_ENTRY(AutoLockOn, DisablePlayerStrafingMode),
              KIRUE_ENTRY(AutoLockOn, EnableCameraStrafingMode), KIRUE_ENTRY(AutoLockOn, DisableCameraStrafingMode),
              KIRUE_ENTRY(AutoLockOn, DelayedStart), KIRUE_ENTRY(AutoLockOn, OnLockOn),
              KIRUE_ENTRY(AutoLockOn, SetCurrentEnemyToNull), KIRUE_ENTRY(AutoLockOn, OnUnlockOn),
              KIRUE_ENTRY(AutoLockOn, OnLockOnButtonClick), KIRUE_ENTRY(AutoLockOn, OnPlayerDetected),
              KIRUE_ENTRY(AutoLockOn, OnPlayerUndetected))

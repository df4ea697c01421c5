/*
 * Runs the player's lock-on as a loop steered by the camera state. While the camera is in its
 * default state, Update hands nearby enemies to the controller's lock-on. When that reports a
 * lock, the listener stores the enemy in the static currentEnemy and moves the camera to strafing,
 * which turns Update from searching to watching distance, strafing and the dodge button. The
 * unlock listener undoes these steps, so the search starts again. Update does its lock-on work
 * only after DelayedStart has found the components and set shouldWork.
 */
#include "player/AutoLockOn.h"

#include <cmath>
#include <vector>

#include "enemies/EnemyPreferences.h"
#include "menus/TutorialScript.h"
#include "platform/controller/Controller.h"
#include "platform/physics/Collider.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"

namespace {
// These camera states double as the lock status: Update searches in the first, and a lock moves
// the camera to the second. A lock that left the camera in the default state would be searched
// over every frame.
constexpr std::string_view kDefaultState = "Default";
constexpr std::string_view kStrafingState = "Strafing";
}  // namespace

// ---- start ---------------------------------------------------------------------------------------------------------

void AutoLockOn::Start() {
    // Saved here and not in DelayedStart, because Update may already have replaced the scene's
    // range with the undetected one by then.
    defaultLockOnRange = LockOnRange;
    Invoke("DelayedStart", kDelayedStart);
}

// The HUD is built after the player; by now it exists. Whatever is missing is reported and the rest still works.
void AutoLockOn::DelayedStart() {
    tpInput = GetComponent<engine::MeleeInput>();
    tpController = GetComponent<engine::Motor>();
    lockOn = GetComponent<engine::LockOn>();
    ladderAction = GetComponent<engine::LadderAction>();

    engine::MeleeInput* input = tpInput.get();
    constexpr std::string_view kNoHud = "tpInput or tpInput.hud is not assigned.";
    if (HUDController* controller =
            HUDController::OfPlayerInput(input, {kNoHud, kNoHud, "HUDController is missing in tpInput.hud."})) {
        LockOnButton = controller->LockOnButton;
        if (engine::Toggle* toggle = LockOnButton.get()) {
            toggle->onValueChanged.Add(this, &AutoLockOn::OnLockOnButtonClick);
            ShowToggle(false);
            toggle->SetIsOn(true);
        } else {
            engine::Log::Warning("LockOnButton is not assigned in HUDController.");
        }
    }

    if (engine::LockOn* l = lockOn.get()) {
        l->onLockOnTarget.Add(this, &AutoLockOn::OnLockOnTarget);
        l->onUnLockOnTarget.Add(this, &AutoLockOn::OnUnLockOnTarget);
        // Update may have changed LockOnRange before the lock-on was found, so the current value
        // is copied over now: a range of 3 gives the controller 4.
        l->range = LockOnRange + kControllerRangeMargin;
    } else {
        engine::Log::Warning("AutoLockOn: the lock-on is missing on ", name(), ".");
    }

    if (auto* detection = GetComponent<PlayerDetectSystem>()) {
        detection->OnDetected.Add(this, &AutoLockOn::OnPlayerDetected);
        detection->OnUndetected.Add(this, &AutoLockOn::OnPlayerUndetected);
    } else {
        engine::Log::Warning("AutoLockOn: PlayerDetectSystem is missing on ", name(), ".");
    }

    // Remembers the camera's own smoothing, which EnablePlayerStrafingMode writes back each time
    // strafing begins.
    if (engine::ControllerCamera* camera = input ? input->tpCamera.get() : nullptr)
        DefaultCameraRotationValue = camera->smoothCameraRotation;
    else
        engine::Log::Warning("tpInput.tpCamera is not assigned.");

    // Set last and even when something was missing, since Update checks the motor, input and
    // lock-on itself.
    shouldWork = true;
}

// ---- every frame ---------------------------------------------------------------------------------------------------

bool AutoLockOn::CameraIn(std::string_view state) const {
    // Without an input or camera the answer is false for any state, so Update then never searches.
    const engine::ControllerCamera* camera = tpInput ? tpInput->tpCamera.get() : nullptr;
    return camera && camera->IsState(state);
}

void AutoLockOn::Update() {
    // The range follows detection even while the lock-on is switched off, as this stands before
    // the checks below. During a boss fight RangeIncreased keeps it from overwriting the larger
    // range.
    if (!RangeIncreased) {
        if (!PlayerDetectSystem::isDetected && LockOnRange != kUndetectedRange) SetRange(kUndetectedRange);
        else if (PlayerDetectSystem::isDetected && LockOnRange != kDetectedRange) SetRange(kDetectedRange);
    }

    engine::Motor* motor = tpController.get();
    engine::MeleeInput* input = tpInput.get();
    engine::LockOn* l = lockOn.get();
    if (!shouldWork || !motor || !input || !l) return;
    if (motor->isUsingLadder() || motor->isDead()) return;
    // Once the tutorial has been shown, a sprint skips everything below, including the distance
    // check, so a target is not dropped for distance while the player sprints.
    if ((motor->isSprinting && TutorialScript::TutorialShowed) || motor->customAction) return;

    if (CameraIn(kDefaultState)) {
        SearchTargets();
        return;
    }
    // The camera can be in another state, such as the sprint one, with nothing locked.
    engine::Transform* target = l->currentTarget();
    if (!target) return;

    const engine::Vector3 here = transform().position();
    // The dodge button itself: out of strafing the roll input is switched off. A release always ends the run,
    // also on a frame where strafing comes back first, or every later roll would be refused.
    const bool dodgeReleased = engine::Input::GetButtonUp(input->rollInput.name);
    if (dodgeReleased) IsRunningInStrafingRange = false;
    // An enemy that has detected the player starts strafing at whatever distance it is locked; one
    // that has not must be nearer than 3. Sprinting is excluded so that a run is not turned back
    // into strafing.
    if (engine::GameObject* enemy = currentEnemy.get(); enemy && !motor->isStrafing && !motor->isSprinting) {
        const auto* preferences = enemy->GetComponent<EnemyPreferences>();
        if ((preferences && preferences->PlayerDetected) ||
            engine::Vector3::Distance(enemy->transform().position(), here) < kStrafeDistance) {
            EnablePlayerStrafingMode();
            return;
        }
    }
    // Leaves strafing while the dodge button is held, but not in the middle of a roll.
    if (!motor->isSprinting && motor->isStrafing && TutorialScript::PerfectDodgeTutorialDone && input->DodgeHeld() &&
        !motor->isRolling()) {
        IsRunningInStrafingRange = true;
        DisablePlayerStrafingMode();
        return;
    }
    if (dodgeReleased) return;
    // The margin keeps an enemy at the edge from being locked and dropped in turn: with a range of
    // 8 the lock ends beyond 9. When detection ends the range falls to 3, so a target 5 away is
    // released.
    if (engine::Vector3::Distance(target->position(), here) > LockOnRange + kControllerRangeMargin) ReleaseLock();
}

void AutoLockOn::SearchTargets() {
    const engine::Vector3 here = transform().position();
    std::vector<engine::Collider*> candidates;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(here, LockOnRange, layerMask, engine::QueryTriggerInteraction::Ignore)) {
        const auto* preferences = collider->gameObject().GetComponent<EnemyPreferences>();
        if (!preferences || preferences->DontLockOnMe) continue;
        // Compares the heights of the two origins in both directions: with the player at 1, an
        // enemy at 3.5 is skipped, while one at exactly 3 still counts.
        if (std::fabs(collider->transform().position().y - here.y) > kHeightTolerance) continue;
        candidates.push_back(collider);
    }
    // The lock-on picks among them by its own rules.
    if (!candidates.empty()) lockOn->LockAndUpdate(candidates);
}

// ---- operations ----------------------------------------------------------------------------------------------------

void AutoLockOn::SetRange(float range) {
    LockOnRange = range;
    // Both ranges must change together. Before DelayedStart there is no lock-on to update, and
    // DelayedStart copies the stored range later.
    if (engine::LockOn* l = lockOn.get()) l->range = range + kControllerRangeMargin;
}

void AutoLockOn::ReleaseLock() {
    // Other code may call this before DelayedStart has filled lockOn, hence the direct lookup.
    engine::LockOn* l = lockOn ? lockOn.get() : GetComponent<engine::LockOn>();
    if (!l) return;
    l->SetLocking(false);
    l->UnlockAndUpdate();
}

void AutoLockOn::DisableAutoLockOn() {
    // Cleared before the release, so that Update does not lock again at once. The end of detection
    // sets it back to true.
    shouldWork = false;
    ReleaseLock();
}

void AutoLockOn::EnableAutoLockOn() { shouldWork = true; }

void AutoLockOn::SetTargetEnemy(engine::GameObject& enemy) {
    engine::LockOn* l = lockOn ? lockOn.get() : GetComponent<engine::LockOn>();
    if (!l) {
        engine::Log::Warning("AutoLockOn: the lock-on is missing on ", name(), ".");
        return;
    }
    l->SetTarget(enemy);
}

void AutoLockOn::SetTargetEnemy(engine::Ref<engine::GameObject> enemy) {
    // An empty reference is ignored, which lets callers pass an enemy that may be gone.
    if (engine::GameObject* e = enemy.get()) SetTargetEnemy(*e);
}

void AutoLockOn::IncreaseLockOnRange() {
    // Without the flag the next Update would put the range back to 3 or 8. With the usual boss
    // range of 20 the controller holds targets up to 21.
    RangeIncreased = true;
    SetRange(bossFightLockOnRange);
}

void AutoLockOn::SetLockOnRangeDefault() {
    // Clearing the flag gives the range back to Update, so the default set here lasts only until
    // the next frame if detection asks for another value.
    RangeIncreased = false;
    SetRange(defaultLockOnRange);
}

void AutoLockOn::EnablePlayerStrafingMode() {
    if (engine::Motor* motor = tpController.get()) {
        // The locomotion type is changed along with the flag, and DisablePlayerStrafingMode
        // reverses both. The event is raised even without a motor.
        motor->locomotionType = engine::LocomotionType::OnlyStrafe;
        motor->isStrafing = true;
    }
    if (engine::ControllerCamera* camera = tpInput ? tpInput->tpCamera.get() : nullptr)
        camera->smoothCameraRotation = DefaultCameraRotationValue;
    OnEnableStrafing.Raise();
}

void AutoLockOn::DisablePlayerStrafingMode() {
    if (engine::Motor* motor = tpController.get()) {
        motor->isStrafing = false;
        motor->locomotionType = engine::LocomotionType::OnlyFree;
    }
    OnDisableStrafing.Raise();
}

void AutoLockOn::EnableCameraStrafingMode() {
    if (engine::MeleeInput* input = tpInput.get()) input->ChangeCameraState(std::string(kStrafingState), true);
}

void AutoLockOn::DisableCameraStrafingMode() {
    if (engine::MeleeInput* input = tpInput.get()) input->ChangeCameraState(std::string(kDefaultState), true);
}

// ---- lock events ---------------------------------------------------------------------------------------------------

void AutoLockOn::OnLockOnTarget(engine::Transform& target) {
    // The enemy is stored first, so currentEnemy is already valid for whatever reacts to the
    // camera change and to the steps in OnLockOn.
    SetCurrentEnemy(target);
    EnableCameraStrafingMode();
    OnLockOn();
}

void AutoLockOn::OnUnLockOnTarget(engine::Transform*) {
    SetCurrentEnemyToNull();
    DisablePlayerStrafingMode();
    DisableCameraStrafingMode();
    OnUnlockOn();
}

void AutoLockOn::SetCurrentEnemy(engine::Transform& target) {
    currentEnemy = &target.gameObject();
    if (auto* preferences = target.gameObject().GetComponent<EnemyPreferences>()) preferences->OnLockOn.Raise();
}

void AutoLockOn::OnLockOn() {
    // OnLockOn can also be called by name, without OnLockOnTarget having switched the camera
    // first.
    if (!CameraIn(kStrafingState)) EnableCameraStrafingMode();
    engine::Motor* motor = tpController.get();
    // A lock gained in mid-sprint counts as a run through the strafing range. The roll input is
    // enabled again because OnUnlockOn switches it off.
    if (TutorialScript::PerfectDodgeTutorialDone && motor && motor->isSprinting) {
        IsRunningInStrafingRange = true;
        if (engine::MeleeInput* input = tpInput.get()) input->rollInput.enabled = true;
    }
    if (TutorialScript::TutorialShowed) ShowToggle(true);
}

void AutoLockOn::SetCurrentEnemyToNull() {
    // The enemy is told before the reference is cleared; if it no longer exists, only the clearing
    // remains.
    if (engine::GameObject* enemy = currentEnemy.get())
        if (auto* preferences = enemy->GetComponent<EnemyPreferences>()) preferences->OnUnLockOn.Raise();
    currentEnemy.reset();
}

void AutoLockOn::OnUnlockOn() {
    if (TutorialScript::TutorialShowed)
        if (engine::MeleeInput* input = tpInput.get()) input->rollInput.enabled = false;
    // A toggle that is off stays visible, since it is the player's way to switch the lock-on back
    // on.
    if (engine::Toggle* toggle = LockOnButton.get(); toggle && toggle->isOn()) ShowToggle(false);
}

// ---- detection and the toggle ------------------------------------------------------------------------------------

void AutoLockOn::ShowToggle(bool shown) {
    if (engine::Toggle* toggle = LockOnButton.get()) toggle->gameObject().SetActive(shown);
}

void AutoLockOn::OnPlayerDetected() {
    engine::Toggle* toggle = LockOnButton.get();
    // Without a locked enemy there is nothing to switch off, so the toggle stays as it is;
    // OnLockOn shows it when a lock follows.
    if (!toggle || !currentEnemy || !TutorialScript::TutorialShowed) return;
    ShowToggle(true);
    toggle->SetIsOn(true);
}

void AutoLockOn::OnPlayerUndetected() {
    ShowToggle(false);
    // Switching the lock-on off with the toggle lasts only until detection ends.
    shouldWork = true;
}

void AutoLockOn::OnLockOnButtonClick(bool value) {
    shouldWork = value;
    // Switched on, the toggle hides until the next lock or detection shows it; switched off, it
    // drops the current target at once.
    if (value) ShowToggle(false);
    else ReleaseLock();
}

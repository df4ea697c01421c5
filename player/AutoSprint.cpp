/*
 * Dresses the controller's sprint with a camera state, start and stop animations, effects and a
 * footstep surface, and fills a HUD image while the sprint button is held. The motor's start and
 * finish events drive the look, and Update times the sprint to decide whether it earns a stop
 * animation. The hold image is separate: Update starts and stops a routine from the sprint button,
 * whether or not the motor is sprinting. AutoLockOn's currentEnemy suppresses most of the look
 * while an enemy is locked.
 */
#include "player/AutoSprint.h"

#include <algorithm>

#include "app/DisableOnLowEndDevices.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/ui/Graphic.h"
#include "player/AutoLockOn.h"
#include "player/HUDController.h"
#include "player/WeaponManager.h"

namespace {
constexpr std::string_view kSprintState = "Sprint";
constexpr std::string_view kDefaultState = "Default";
constexpr double kDelayedStart = 0.1;
}  // namespace

void AutoSprint::Start() {
    tpController = GetComponent<engine::Motor>();
    tpInput = GetComponent<engine::MeleeInput>();
    animator = GetComponent<engine::Animator>();
    footsteps = GetComponent<engine::Footsteps>();
    // Kept so that OnFinishSprinting can put the normal surface back after a sprint has replaced
    // it.
    if (engine::Footsteps* steps = footsteps.get()) DefaultAudioSurface = steps->surface;
    if (engine::Motor* motor = tpController.get()) {
        motor->onStartSprinting.Add(this, &AutoSprint::OnStartSprinting);
        motor->onFinishSprinting.Add(this, &AutoSprint::OnFinishSprinting);
    }
    if (auto* ladder = GetComponent<engine::LadderAction>()) ladder->onEnterLadder.Add(this, &AutoSprint::OnEnterLadder);
    Invoke("DelayedStart", kDelayedStart);
}

// Without the HUD the sprint works on without its hold image.
void AutoSprint::DelayedStart() {
    constexpr std::string_view kNoHud = "tpInput or tpInput.hud is not assigned.";
    if (HUDController* controller = HUDController::OfPlayerInput(
            tpInput.get(), {kNoHud, kNoHud, "HUDController is missing.", engine::LogLevel::Error}))
        buttonHoldDownTimeImage = controller->sprintButtonHoldDownImage;
}

bool AutoSprint::CameraIn(std::string_view state) const {
    const engine::ControllerCamera* camera = tpInput ? tpInput->tpCamera.get() : nullptr;
    return camera && camera->IsState(state);
}

void AutoSprint::OnStartSprinting() {
    engine::Log::Info("Sprint started");
    // Reset before the early return, so that the time is counted afresh for sprints that change
    // nothing of the look too.
    sprintStartedTime = 0;
    engine::Motor* motor = tpController.get();
    // Toward a locked enemy, held in place or walking only, a sprint changes nothing of the look.
    if (!motor || AutoLockOn::currentEnemy || motor->lockMovement || motor->freeSpeed.walkByDefault) return;
    if (engine::MeleeInput* input = tpInput.get()) input->ChangeCameraState(std::string(kSprintState), true);
    if (WeaponManager::weaponType != WeaponManager::WeaponType::GreatSword)
        if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("RunStart", kRunStartCrossFade);
    // Low-end devices skip both the effects and the sprint footsteps, but keep the camera and
    // animation above.
    if (DisableOnLowEndDevices::isLowEndDevice) return;
    if (SprintingEffects) engine::Instantiate(SprintingEffects, &transform());
    if (engine::Footsteps* steps = footsteps.get()) steps->surface = SprintingAudioSurface;
}

void AutoSprint::OnFinishSprinting() {
    engine::Log::Info("Sprint finished");
    sprintStartedTime = 0;
    if (engine::Footsteps* steps = footsteps.get()) steps->surface = DefaultAudioSurface;
    // Only the sprint state is left for the default one. A lock gained during the sprint has moved
    // the camera to strafing, and resetting that would make AutoLockOn search again.
    if (CameraIn(kSprintState))
        if (engine::MeleeInput* input = tpInput.get()) input->ChangeCameraState(std::string(kDefaultState), true);
    engine::Motor* motor = tpController.get();
    if (!motor || motor->customAction || AutoLockOn::currentEnemy) return;
    if (!motor->isGrounded) return;
    // The controller has no stopping-move state of its own: a grounded stop always counts as a stop.
    if (playSprintStopAnimation && WeaponManager::weaponType != WeaponManager::WeaponType::GreatSword)
        if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("RunStop", 0);
    playSprintStopAnimation = false;
}

void AutoSprint::OnEnterLadder() {
    engine::Motor* motor = tpController.get();
    if (!motor || !motor->isSprinting) return;
    motor->isSprinting = false;
    // Called directly after the flag is cleared, so that the surface and camera are restored as
    // the player steps onto the ladder.
    OnFinishSprinting();
}

void AutoSprint::Update() {
    engine::Motor* motor = tpController.get();
    // Counting stops once the sprint has lasted kRunStopAfter seconds, as the flag alone then
    // matters. This stands before the HUD check, so the stop animation works without the image.
    if (motor && motor->isSprinting && !playSprintStopAnimation) {
        sprintStartedTime += engine::Time::deltaTime();
        if (sprintStartedTime >= kRunStopAfter) playSprintStopAnimation = true;
    }
    engine::MeleeInput* input = tpInput.get();
    engine::Image* image = buttonHoldDownTimeImage.get();
    if (!input || !image) return;
    if (!input->sprintInput.enabled) {
        // With the input disabled the release below is never looked at, so a partly filled image
        // has to be emptied here.
        if (image->fillAmount() > 0) ResetHoldImage();
        return;
    }
    if (input->sprintInput.GetButtonDown()) {
        // A fill still running is stopped first, or two routines would write to the same image.
        StopRoutine(m_fill);
        m_fill = StartRoutine(FillHoldImage());
    } else if (input->sprintInput.GetButtonUp()) {
        ResetHoldImage();
    }
}

void AutoSprint::ResetHoldImage() {
    // The routine must end before the image is emptied, or its next frame would fill it again.
    StopRoutine(m_fill);
    if (engine::Image* image = buttonHoldDownTimeImage.get()) image->SetFillAmount(0);
}

engine::Routine AutoSprint::FillHoldImage() {
    engine::Ref<engine::Image> image = buttonHoldDownTimeImage;
    float t = 0;
    if (image) image->SetFillAmount(0);
    while (image) {
        co_await engine::NextFrame();
        // The image may have been destroyed during the wait, so it is tested again before use.
        if (!image) co_return;
        t += engine::Time::deltaTime();
        // The overshoot factor scales the progress: at half of kFillSeconds the fill is half of
        // kFillOvershoot, so a factor above 1 fills the image early. The time test below ends the
        // routine even if the factor is less than 1.
        const float fill = std::clamp(kFillOvershoot * (t / kFillSeconds), 0.0f, 1.0f);
        if (fill >= 1 || t > kFillSeconds) {
            image->SetFillAmount(1);
            co_return;
        }
        image->SetFillAmount(fill);
    }
}

// The director's opening lessons: walking with the stick, the sprint, the first fight's cues and the divine elixir
// that stops the fight at 40 % of the boss's health.
#include "app/DisableOnLowEndDevices.h"
#include "menus/TutorialScript.h"
#include "menus/TutorialSteps.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/effects/Effects.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/WeaponSocketSystem.h"

using namespace tutorial_steps;

namespace {

// The alpha here is a placeholder; FadeInDustEffects overwrites it before each use.
constexpr engine::Color kSandTone{0.854902f, 0.8117648f, 0.6509804f, 1};
constexpr float kDustStartAlpha = 0.3f;

// Both axes change together, so the camera is either fully the player's or fully held. Takes a
// reference, so callers check tpInput first.
void CameraRotation(engine::MeleeInput& input, bool enabled) {
    input.rotateCameraXInput.enabled = enabled;
    input.rotateCameraYInput.enabled = enabled;
}

}  // namespace

// ---- movement ------------------------------------------------------------------------------------------------------

void TutorialScript::StartMovementTutorial() {
    if (!tpInput) return;
    engine::Log::Info("TutorialScript: the movement lesson starts");
    // The camera input goes off before ResetCamera, so the player cannot turn the view away again
    // during the lesson.
    CameraRotation(*tpInput, false);
    PlayerEvents* events = Events();
    if (events) events->ResetCamera();
    if (engine::TouchStick* stick = TouchStick.get()) {
        // The stick stays on screen even when released, until FinishMovementTutorial sets
        // hideOnRelease back.
        stick->hideOnRelease = false;
        stick->hiddenCompletely = false;
        stick->Show();
    }
    if (engine::Animator* animator = UITutorialAnimator.get()) animator->Play(kMovementTutorialState);
    if (events) events->EnableMovement();
}

void TutorialScript::FinishMovementTutorial() {
    if (!tpInput) return;
    CameraRotation(*tpInput, true);
    if (engine::TouchStick* stick = TouchStick.get()) {
        stick->hideOnRelease = true;
        stick->Show();
    }
    if (engine::Animator* animator = UITutorialAnimator.get()) animator->SetTrigger(kExitMovementTutorial);
    if (PlayerEvents* events = Events()) events->WalkOnly(false);
    Analytics("Movement Tutorial Done");
    // A player who already holds a weapon keeps it; the sword is drawn just for empty hands.
    if (WeaponSocketSystem::IsEmptyHanded)
        if (engine::GameObject* player = PlayerEvents::Player.get())
            if (auto* sockets = player->GetComponent<WeaponSocketSystem>()) sockets->TakeOutSword();
}

// ---- sprint --------------------------------------------------------------------------------------------------------

// Once the lesson has started the handler stays attached, so a later sprint start runs the finish again.
void TutorialScript::OnPlayerSprinting() {
    if (sprintTutorialStarted) {
        sprintTutorialDone = false;
        return;
    }
    // Before the lesson, the first sprint flips the flag from false to true and detaches this
    // handler. EnableSprintTutorial then finds the lesson done, logs it and teaches nothing.
    sprintTutorialDone = !sprintTutorialDone;
    if (sprintTutorialDone)
        if (engine::Motor* motor = tpController.get()) motor->onStartSprinting.Remove(this, &TutorialScript::OnPlayerSprinting);
}

void TutorialScript::EnableSprintTutorial() {
    if (sprintTutorialDone) {
        Analytics("Sprint Tutorial Done");
        return;
    }
    if (!tpInput) return;
    sprintTutorialStarted = true;
    PlayerEvents* events = Events();
    if (events) {
        // Movement goes off now and two timers follow: EnableMovement on the player's events after
        // kUnlockMovementAfter, and LockPlayerMovement after kLockMovementAfter. The motor's
        // lockMovement is then released by CheckSprintRelease, once the player pushes forward with
        // sprint held.
        events->DisableMovement();
        events->Invoke("EnableMovement", kUnlockMovementAfter);
    }
    Invoke("LockPlayerMovement", kLockMovementAfter);
    engine::Motor* motor = tpController.get();
    if (engine::Transform* marker = SprintTutorialTrigger.get(); marker && motor) {
        engine::Transform& player = motor->transform();
        engine::Vector3 angles = player.rotation().ToEulerAngles();
        // Only the heading and the x position come from the marker; the player's height, z and
        // other angles stay. A player at (3, 0, 20) with a marker at (5, 1, 24) ends up at (5, 0,
        // 20), facing the marker's way.
        angles.y = marker->rotation().ToEulerAngles().y;
        engine::Vector3 position = player.position();
        position.x = marker->position().x;
        player.SetPositionAndRotation(position, engine::Quaternion::Euler(angles));
        // Hands the new pose to physics now instead of at its next step, so a query made in
        // between does not see the old place.
        engine::Physics::SyncTransforms();
        engine::Destroy(&marker->gameObject());
    }
    CameraRotation(*tpInput, false);
    if (events) events->ResetCamera();
    if (engine::TouchStick* stick = TouchStick.get()) {
        stick->hideOnRelease = false;
        stick->hiddenCompletely = false;
        stick->snapsToFinger = false;
        stick->Show();
    }
    if (engine::Animator* animator = UITutorialAnimator.get()) animator->Play(kSprintTutorialState);
    // Off for the length of the lesson; FinishSprintTutorial turns it on again.
    tpInput->abilityInput.enabled = false;
}

// Runs from a timer, in both the sprint and the perfect-dodge lessons.
void TutorialScript::LockPlayerMovement() {
    if (engine::Motor* motor = tpController.get()) motor->lockMovement = true;
}

// Works through PlayerEvents and does not write the motor's lockMovement itself, unlike
// EnableMovementForSprinting.
void TutorialScript::UnlockPlayerMovement() {
    if (PlayerEvents* events = Events()) events->EnableMovement();
}

// CheckSprintRelease may call this on several frames in a row, until the motor reports a sprint;
// repeating it changes nothing.
void TutorialScript::EnableMovementForSprinting() {
    if (engine::Motor* motor = tpController.get()) motor->lockMovement = false;
}

void TutorialScript::FinishSprintTutorial() {
    // Update calls this method when the motor is really sprinting, not on the button press. The
    // flag then keeps both Update and CheckSprintRelease from acting for this lesson again.
    sprintTutorialDone = true;
    if (engine::Motor* motor = tpController.get()) motor->lockMovement = false;
    if (PlayerEvents* events = Events()) events->EnableMovement();
    if (tpInput) CameraRotation(*tpInput, true);
    if (engine::TouchStick* stick = TouchStick.get()) {
        stick->hideOnRelease = true;
        stick->snapsToFinger = true;
        stick->Show();
    }
    if (engine::Animator* animator = UITutorialAnimator.get()) animator->SetTrigger(kExitSprintTutorial);
    if (tpInput) tpInput->abilityInput.enabled = true;
}

// ---- the first fight's cues ------------------------------------------------------------------------------------------

void TutorialScript::StartUnInterruptedAttacksTutorial() {
    TutorialScript* director = instance.get();
    if (!director) return;
    UninterruptedAttacksTutorialDone = true;
    AttackButtonTutorialFinished = true;
    // On a low-end device the routine is not started, and since it is the routine that activates
    // the dust object, the effect is not shown from here either.
    if (!DisableOnLowEndDevices::isLowEndDevice) director->m_dust = director->StartRoutine(director->FadeInDustEffects());
}

engine::Routine TutorialScript::FadeInDustEffects() {
    engine::Ref<engine::ParticleSystem> dust = SurdoiMiFightDustVFX;
    if (engine::ParticleSystem* particles = dust.get()) particles->gameObject().SetActive(true);
    double t = 0;
    while (true) {
        // The reference is read again after each wait, since the particle system can be destroyed
        // between two frames; the routine then simply ends.
        engine::ParticleSystem* particles = dust.get();
        if (!particles) co_return;
        engine::Color colour = kSandTone;
        if (t > kDustFadeSeconds) {
            colour.a = 1;
            particles->startColor = colour;
            co_return;
        }
        // Alpha rises in a straight line from 0.3 to 1. At the start it is 0.3, halfway through
        // kDustFadeSeconds it is 0.3 + 0.7 * 0.5 = 0.65. Once the time has passed, the branch
        // above sets exactly 1 and leaves the loop.
        colour.a = kDustStartAlpha + (1 - kDustStartAlpha) * float(std::min(1.0, t / kDustFadeSeconds));
        particles->startColor = colour;
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
}

void TutorialScript::StartPerfectDodgeTutorial() {
    engine::Log::Info("TutorialScript.StartPerfectDodgeTutorial");
    PlayerEvents* events = Events();
    if (events) events->DisableMovement();
    Invoke("LockPlayerMovement", kLockMovementAfter);
    Invoke("UnlockPlayerMovement", kUnlockMovementAfter);
    if (engine::GameObject* player = PlayerEvents::Player.get())
        if (auto* animator = player->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime("Null", 0, 5);
    if (tpInput) {
        tpInput->weakAttackInput.enabled = false;
        // Drops attack triggers already set, as disabling the input only concerns new presses.
        tpInput->ResetAttackTriggers();
    }
    Invoke("StartLeftPerfectDodgeTutorial", kLeftDodgeAfter);
}

void TutorialScript::StartLeftPerfectDodgeTutorial() {
    PlayAudio2D(OnPauseMenuTutorialSound);
    LeftPerfectDodgeTutorialStarted = true;
    // Set together with the left-dodge animation, kLeftDodgeAfter later than
    // StartPerfectDodgeTutorial.
    if (engine::TouchStick* stick = TouchStick.get()) stick->onlyMoveLeft = true;
    if (engine::Animator* animator = UITutorialAnimator.get()) animator->Play(kLeftDodgeTutorialState);
}

// ---- divine elixir -------------------------------------------------------------------------------------------------

void TutorialScript::OnSurdoiRecieveDamage(const engine::DamageRecord&) {
    engine::Health* boss = SurdoiMiHealthController.get();
    // Runs on each hit and returns while the boss is above the threshold. With a factor of 0.4 and
    // a maximum of 500 the limit is 200: a hit leaving 201 does nothing, one leaving 200 starts
    // the lesson.
    if (!boss || boss->currentHealth() > kDivineElixirAtHealth * float(boss->maxHealth())) return;
    StartDivineElixirTutorial();
    Analytics("Surdoi Mi Health is Half");
}

void TutorialScript::StartDivineElixirTutorial() {
    // Detached first, so further hits below the threshold cannot start the lesson a second time.
    if (engine::Health* boss = SurdoiMiHealthController.get())
        boss->onReceiveDamage.Remove(this, &TutorialScript::OnSurdoiRecieveDamage);
    Hide(AttackButtonTutorialImage.get());
    AttackButtonTutorialFinished = true;
    Analytics("Attack Tutorial Done");
    DivineElixirTutorialStarted = true;
    PlayAudio2D(OnPauseMenuTutorialSound);
    if (PlayerEvents* events = Events()) events->DisableMovement();
    if (tpInput) {
        tpInput->weakAttackInput.enabled = false;
        tpInput->rollInput.enabled = false;
    }
    // Time stops kStopTimeAfter later, not here, so the scene runs on for a moment with movement,
    // weak attack and roll already off.
    Invoke("StopTimeScale", kStopTimeAfter);
    SetPauseButtonInteractable(true);
    Pulse(PauseButtonTutorialImage.get());
}

// A method of its own because Invoke needs a name to call.
void TutorialScript::StopTimeScale() { engine::Time::SetTimeScale(0); }

void TutorialScript::FinishDivineElixirTutorial() {
    DivineElixirTutorialDone = true;
    // Removed here as well as in StartDivineElixirTutorial: if the lesson is finished without that
    // start, a later hit must not begin it.
    if (engine::Health* boss = SurdoiMiHealthController.get())
        boss->onReceiveDamage.Remove(this, &TutorialScript::OnSurdoiRecieveDamage);
    Hide(Hud(&::HUDController::ElixirButtonTutorialImage));
    if (PlayerEvents* events = Events()) events->EnableMovement();
    if (tpInput) {
        tpInput->weakAttackInput.enabled = true;
        tpInput->rollInput.enabled = true;
    }
    Analytics("Divine Elixir Tutorial Done");
}

// The director's last lessons: the gun with the silver bullet against a gopher finished by a dodge, the finisher
// move taught by freezing time at the enemy's dodgeable attack, and the stealth back-stab whose kill ends the course.
#include "enemies/EnemyAI.h"
#include "menus/TutorialScript.h"
#include "menus/TutorialSteps.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/input/TouchControls.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "world/LootSystem.h"

using engine::Prefs;
using namespace tutorial_steps;

// ---- gun and silver bullet -------------------------------------------------------------------------------------------

void TutorialScript::StartGunAndBulletTutorial() {
    if (PlayerEvents* events = Events()) events->DisableMovement();
    if (tpInput) {
        tpInput->weakAttackInput.enabled = false;
        tpInput->rollInput.enabled = false;
    }
    PlayAudio2D(OnPauseMenuTutorialSound);
    // Set at once, this flag keeps CheckGunLessonRange from starting the lesson again on the next
    // frame, and it opens CheckGunLessonFinish, which waits for the dodge.
    SilverBulletTutorialStarted = true;
    SetPauseButtonInteractable(true);
    Pulse(PauseButtonTutorialImage.get());
    // With time stopped and movement, weak attack and roll off, the pulsing pause button is what
    // the player is led to.
    engine::Time::SetTimeScale(0);
    Analytics("Gun and Bullet Tutorial Started");
}

// The roll stays off between the shot and StartStaggeredFinisherMoveTutorial. CheckGunLessonFinish
// accepts a roll release only while that input is enabled, so a press made too early cannot end
// the lesson.
void TutorialScript::OnSilverBulletShot() {
    Hide(Hud(&::HUDController::SpecialAttacksButtonTutorialImage));
    if (tpInput) tpInput->rollInput.enabled = false;
    Invoke("StartStaggeredFinisherMoveTutorial", kStaggeredFinisherAfter);
}

void TutorialScript::StartStaggeredFinisherMoveTutorial() {
    Pulse(Hud(&::HUDController::DodgeButtonTutorialImage));
    if (tpInput) tpInput->rollInput.enabled = true;
}

// The order matters: FinishGunAndBulletTutorial turns the roll on and the next line turns it off
// again, until EnableFinisherMoveTutorialEnemyPlayerMOvement gives it back. After a finish by
// dodge the handler is gone, so the gopher's later death leaves the roll alone.
void TutorialScript::OnSilverBulletGopherDead(engine::GameObject&) {
    FinishGunAndBulletTutorial();
    if (tpInput) tpInput->rollInput.enabled = false;
}

// Once: the death handler goes with the first finish, and the per-frame check stops at the flag.
void TutorialScript::FinishGunAndBulletTutorial() {
    if (tpInput) {
        // The weak attack stays off beyond this lesson; FinishFinisherMoveTutorial turns it on
        // again.
        tpInput->weakAttackInput.enabled = false;
        tpInput->rollInput.enabled = true;
    }
    if (engine::Health* gopher = silverBulletGopher.get())
        gopher->onDead.Remove(this, &TutorialScript::OnSilverBulletGopherDead);
    SilverBulletTutorialDone = true;
    Hide(Hud(&::HUDController::DodgeButtonTutorialImage));
    Analytics("Gun and Bullet Tutorial Done");
}

// ---- finisher move ---------------------------------------------------------------------------------------------------

void TutorialScript::EnableFinisherMoveTutorialEnemy() {
    finisherMoveTutorialEnemyEnabled = true;
    PlayerEvents::PerfectDodgeDuration = false;
    if (PlayerEvents* events = Events()) events->DisableMovement();
    if (EnemyAI* enemy = finisherMoveTutorialEnemy.get()) {
        // Set before SetActive, so the enemy already holds the player when it is activated.
        enemy->OpponentForDebugPurposes = PlayerEvents::Player;
        enemy->gameObject().SetActive(true);
    }
    if (LootSystem* loot = silverBulletGopherLootItem.get()) loot->DestroyMe();
    // Invoke takes the method as text, so the odd spelling has to match the definition letter for
    // letter; a rename must change both.
    Invoke("EnableFinisherMoveTutorialEnemyPlayerMOvement", kFinisherEnemyMovementAfter);
}

void TutorialScript::EnableFinisherMoveTutorialEnemyPlayerMOvement() {
    if (PlayerEvents* events = Events()) events->EnableMovement();
    if (tpInput) tpInput->rollInput.enabled = true;
    if (::HUDController::instance)
        if (engine::TouchStick* stick = TouchStick.get()) stick->hiddenCompletely = false;
}

// Reached through the timer in CheckSwordSpecialAttack, which starts its wait afresh whenever the
// trigger flag is raised again.
void TutorialScript::StartSwordSpecialAttackTutorial() { specialAttackTutorialDone = true; }

void TutorialScript::StartFinisherMoveTutorial() {
    TutorialScript* director = instance.get();
    if (!director) return;
    // From now on CheckSwordSpecialAttack takes a press of the roll button as the end of the
    // lesson.
    finisherMoveTutorialStarted = true;
    // Of these four inputs the roll returns in StartFinisherMoveDodgeButtonTutorial, the other
    // three and the stick in FinishFinisherMoveTutorial.
    if (engine::MeleeInput* input = director->tpInput.get()) {
        input->weakAttackInput.enabled = false;
        input->strongAttackInput.enabled = false;
        input->rollInput.enabled = false;
        input->abilityInput.enabled = false;
    }
    if (engine::TouchStick* stick = director->TouchStick.get()) stick->gameObject().SetActive(false);
    SetShown(director->Hud(&::HUDController::FinisherMoveTutorialPanel), true);
}

void TutorialScript::StartFinisherMoveDodgeButtonTutorial() {
    TutorialScript* director = instance.get();
    if (!director) return;
    engine::MeleeInput* input = director->tpInput.get();
    // In an attack the player could not dodge; the enemy's next attack asks again.
    if (!input || input->isAttacking()) return;
    // Time stops only after the checks above. Update does nothing without tpInput, so if time were
    // frozen with that input missing, no button press could end the lesson.
    engine::Time::SetTimeScale(0);
    input->rollInput.enabled = true;
    Pulse(director->Hud(&::HUDController::DodgeButtonTutorialImage));
    // Outlasts the dodge itself: FinishFinisherMoveTutorial schedules DisableDontGetInterrupt to
    // clear it kDontGetInterruptFor later.
    if (engine::Motor* motor = director->tpController.get()) motor->DontGetInterrupt = true;
}

void TutorialScript::FinishFinisherMoveTutorial() {
    // Two paths lead here, the roll press seen by CheckSwordSpecialAttack and the enemy's death.
    // The second to arrive returns at once, so the inputs are restored and the event is logged a
    // single time.
    if (m_finisherMoveFinished) return;
    m_finisherMoveFinished = true;
    finisherMoveTutorialDone = true;
    engine::Time::SetTimeScale(1);
    Hide(Hud(&::HUDController::DodgeButtonTutorialImage));
    if (tpInput) {
        tpInput->weakAttackInput.enabled = true;
        tpInput->strongAttackInput.enabled = true;
        tpInput->abilityInput.enabled = true;
    }
    if (engine::TouchStick* stick = TouchStick.get()) stick->gameObject().SetActive(true);
    Invoke("DisableDontGetInterrupt", kDontGetInterruptFor);
    Analytics("Finisher Move Tutorial Done");
}

void TutorialScript::OnFinisherMoveTutorialEnemyDead(engine::GameObject& enemy) {
    if (auto* health = enemy.GetComponent<engine::Health>())
        health->onDead.Remove(this, &TutorialScript::OnFinisherMoveTutorialEnemyDead);
    // Ends the recovery that DelayedStart switched on. As this is not done in
    // FinishFinisherMoveTutorial, a lesson ended by the dodge keeps the recovery until this enemy
    // is dead.
    if (engine::Motor* motor = tpController.get()) motor->healthRecovery = 0;
    FinishFinisherMoveTutorial();
    Analytics("Shuriken Tutorial Enemy Dead");
}

void TutorialScript::DisableDontGetInterrupt() {
    if (engine::Motor* motor = tpController.get()) motor->DontGetInterrupt = false;
}

// ---- stealth and the end ------------------------------------------------------------------------------------------

void TutorialScript::StartStealthGopherTutorial() {
    TutorialScript* director = instance.get();
    if (!director || director->StealthGopherTutorialStarted) return;
    engine::Log::Info("TutorialScript.StartStealthGopherTutorial");
    // Besides barring a second start, this shuts CheckStealthGate, so the weak attack enabled
    // below is not switched off again for being close to the gopher.
    director->StealthGopherTutorialStarted = true;
    if (PlayerEvents* events = director->Events()) events->DisableMovement();
    if (engine::MeleeInput* input = director->tpInput.get()) {
        input->rollInput.enabled = false;
        input->weakAttackInput.enabled = true;
        input->strongAttackInput.enabled = true;
        input->DontTriggerWeakAttack = true;
    }
    director->PlayAudio2D(director->OnPauseMenuTutorialSound);
    Pulse(director->AttackButtonTutorialImage.get());
    director->Analytics("Stealth Gopher Tutorial Started");
}

void TutorialScript::FinishStealthGopherTutorial(engine::GameObject&) {
    if (engine::Health* gopher = stealthGopherEnemy.get())
        gopher->onDead.Remove(this, &TutorialScript::FinishStealthGopherTutorial);
    StealthGopherTutorialDone = true;
    if (PlayerEvents* events = Events()) events->EnableMovement();
    Hide(AttackButtonTutorialImage.get());
    if (tpInput) tpInput->DontTriggerWeakAttack = false;
    // Has to come last, because it destroys the director's own game object.
    FinishTutorial();
}

// The roll input is given back here: the course leaves no input off behind it.
void TutorialScript::FinishTutorial() {
    TutorialShowed = true;
    // Awake reads this key on the next entry and skips the course. While kTutorialShowed is still
    // 0 then, SkipCourse also gives the gun and silver bullets back.
    Prefs::SetInt(kFinalAttack, 1);
    if (engine::Button* pause = HUDController ? HUDController->PauseMenuButton.get() : nullptr) {
        pause->onClick.Remove(this, &TutorialScript::OnPauseButtonClick);
        pause->interactable = true;
    }
    if (tpInput) tpInput->rollInput.enabled = true;
    if (engine::Animator* animator = UITutorialAnimator.get()) engine::Destroy(&animator->gameObject());
    engine::Destroy(&gameObject());
}

#include "menus/TutorialScript.h"

void TutorialScript::ResetStaticVariables(bool TutorialIsShowed) {
    TutorialShowed = TutorialIsShowed;
    AttackButtonTutorialFinished = TutorialIsShowed;
    PerfectDodgeTutorialDone = TutorialIsShowed;
    UninterruptedAttacksTutorialDone = TutorialIsShowed;
    FaithTreeGivenToPlayer = TutorialIsShowed;
    SilverBulletTutorialDone = TutorialIsShowed;
    finisherMoveTutorialEnemyEnabled = TutorialIsShowed;
    triggerSwordSpecialAttackTutorial = TutorialIsShowed;
    specialAttackTutorialDone = TutorialIsShowed;
    finisherMoveTutorialStarted = TutorialIsShowed;
    finisherMoveTutorialDone = TutorialIsShowed;
    StealthGopherTutorialDone = TutorialIsShowed;
}

void TutorialScript::OnPauseMenuClose() {
    if (!instance) return;
    engine::Log::Info("TutorialScript.OnPauseMenuClose");
}

// The least until the director's lessons exist: the calls are logged.
void TutorialScript::FinishDivineElixirTutorial() { engine::Log::Info("TutorialScript.FinishDivineElixirTutorial"); }

void TutorialScript::OnSilverBulletShot() { engine::Log::Info("TutorialScript.OnSilverBulletShot"); }

void TutorialScript::StartFinisherMoveTutorial() {
    if (!instance) return;
    finisherMoveTutorialStarted = true;
    engine::Log::Info("TutorialScript.StartFinisherMoveTutorial");
}

void TutorialScript::StartFinisherMoveDodgeButtonTutorial() {
    if (!instance) return;
    engine::Log::Info("TutorialScript.StartFinisherMoveDodgeButtonTutorial");
}

void TutorialScript::StartStealthGopherTutorial() {
    if (!instance) return;
    engine::Log::Info("TutorialScript.StartStealthGopherTutorial");
}

void TutorialScript::StartUnInterruptedAttacksTutorial() {
    if (!instance) return;
    engine::Log::Info("TutorialScript.StartUnInterruptedAttacksTutorial");
}

void TutorialScript::StartPerfectDodgeTutorial() { engine::Log::Info("TutorialScript.StartPerfectDodgeTutorial"); }

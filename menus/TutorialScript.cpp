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

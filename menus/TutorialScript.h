#pragma once

#include "platform/core/Engine.h"

// The first-level tutorial director. Its lessons are built with the pause menu; what exists here is what the
// rest of the game reads: the twelve step flags, the operation that sets them all, and the running director.
class TutorialScript : public engine::Component {
public:
    // Shared by the whole program, false at start; a scene change does not reset them.
    static inline bool TutorialShowed = false;
    static inline bool AttackButtonTutorialFinished = false;
    static inline bool PerfectDodgeTutorialDone = false;
    static inline bool UninterruptedAttacksTutorialDone = false;
    static inline bool FaithTreeGivenToPlayer = false;
    static inline bool SilverBulletTutorialDone = false;
    static inline bool finisherMoveTutorialEnemyEnabled = false;
    static inline bool triggerSwordSpecialAttackTutorial = false;
    static inline bool specialAttackTutorialDone = false;
    static inline bool finisherMoveTutorialStarted = false;
    static inline bool finisherMoveTutorialDone = false;
    static inline bool StealthGopherTutorialDone = false;

    // The running director; unset while the course is skipped or over. Callers test it first.
    static inline engine::Ref<TutorialScript> instance;

    // All twelve flags at once: true when the course is skipped, false when it runs.
    static void ResetStaticVariables(bool TutorialIsShowed);
    // The HUD closed the pause menu while the course runs; the lesson waiting for it goes on. Nothing happens
    // while no director runs.
    static void OnPauseMenuClose();
    // The divine elixir was drunk during its lesson; the director ends the lesson.
    void FinishDivineElixirTutorial();
    // The silver bullet was fired during its lesson; the director goes on to the staggered finisher.
    void OnSilverBulletShot();
    // The lessons enemies start: the finisher move, its dodge button, and the stealth back-stab. Each acts on
    // the running director and does nothing while none runs.
    static void StartFinisherMoveTutorial();
    static void StartFinisherMoveDodgeButtonTutorial();
    static void StartStealthGopherTutorial();
    // The first hunter's lessons: its uninterruptible attack (static: nothing while no director runs) and the
    // perfect dodge, asked of the running director.
    static void StartUnInterruptedAttacksTutorial();
    void StartPerfectDodgeTutorial();
};

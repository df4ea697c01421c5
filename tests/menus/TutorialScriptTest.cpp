/*
 * Checks that one call to ResetStaticVariables writes its argument into twelve static flags of
 * TutorialScript, for true and for false, and leaves them false for whatever runs later in the
 * process.
 */
#include <gtest/gtest.h>

#include "menus/TutorialScript.h"

TEST(TutorialFlags, ResetSetsAllTwelve) {
    for (bool value : {true, false}) {
        // The opposite value goes in first, so a flag that the second call skipped would still
        // differ.
        TutorialScript::ResetStaticVariables(!value);
        TutorialScript::ResetStaticVariables(value);
        for (bool flag : {TutorialScript::TutorialShowed, TutorialScript::AttackButtonTutorialFinished,
                          TutorialScript::PerfectDodgeTutorialDone, TutorialScript::UninterruptedAttacksTutorialDone,
                          TutorialScript::FaithTreeGivenToPlayer, TutorialScript::SilverBulletTutorialDone,
                          TutorialScript::finisherMoveTutorialEnemyEnabled,
                          TutorialScript::triggerSwordSpecialAttackTutorial, TutorialScript::specialAttackTutorialDone,
                          TutorialScript::finisherMoveTutorialStarted, TutorialScript::finisherMoveTutorialDone,
                          TutorialScript::StealthGopherTutorialDone})
            EXPECT_EQ(flag, value);
    }
    TutorialScript::ResetStaticVariables(false);
}

#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "player/WeaponManager.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Selectable.h"

using engine::Prefs;
using tutorial_testing::TutorialTest;

namespace {

bool AllFlags(bool value) {
    for (bool flag : {TutorialScript::TutorialShowed, TutorialScript::AttackButtonTutorialFinished,
                      TutorialScript::PerfectDodgeTutorialDone, TutorialScript::UninterruptedAttacksTutorialDone,
                      TutorialScript::FaithTreeGivenToPlayer, TutorialScript::SilverBulletTutorialDone,
                      TutorialScript::finisherMoveTutorialEnemyEnabled, TutorialScript::triggerSwordSpecialAttackTutorial,
                      TutorialScript::specialAttackTutorialDone, TutorialScript::finisherMoveTutorialStarted,
                      TutorialScript::finisherMoveTutorialDone, TutorialScript::StealthGopherTutorialDone})
        if (flag != value) return false;
    return true;
}

using Director = TutorialTest;

// What the stored keys make of the course at creation: run, resume or skip, and where the player stands.
TEST_F(Director, CreationByTheStoredKeys) {
    struct Case {
        const char* name;
        TutorialTest::Keys keys;
        bool runs;
        engine::Vector3 at;
    };
    const Case cases[] = {
        {"fresh", {}, true, {0, 0, 0}},
        {"resumed after the boss", {{"SurdoiMiTutorial", 1}}, true, {24, 0, 38}},
        {"course over, shrine not", {{"finalattack", 1}}, false, {2, 0, 3}},
        {"course and shrine over", {{"finalattack", 1}, {"ShrineTutorial", 1}}, false, {0, 0, 0}},
        {"tutorial shown and done", {{"TutorialShowed", 1}, {"TutorialDone", 1}}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_testing::ResetGameStatics();
        Prefs::DeleteAll();
        Enter(c.keys, false);
        EXPECT_EQ(director != nullptr, c.runs);
        int done = 0;
        for (const auto& [key, value] : c.keys)
            if (key == "TutorialDone") done = value;
        EXPECT_EQ(Prefs::GetInt("TutorialDone", -1), done);
        EXPECT_TRUE(Prefs::HasKey("TutorialShowed"));
        EXPECT_NEAR(engine::Vector3::Distance(PlayerAt(), c.at), 0, 0.01f);
        Frames(1);
        // A resumed course sets three of them (below).
        if (!c.runs || c.keys.empty()) {
            EXPECT_TRUE(AllFlags(!c.runs));
        }
        // Skipped, every tutorial-only object goes but the stealth gopher, which the level keeps.
        EXPECT_EQ(Exists("TutorialScript"), c.runs);
        EXPECT_EQ(Exists("silverBulletGopher"), c.runs);
        EXPECT_EQ(Exists("finisherMoveTutorialEnemy"), c.runs);
        EXPECT_EQ(Exists("PlayerPositionAfterTutorialIsComplete"), c.runs);
        EXPECT_EQ(Exists("SurdoiMiFightDustVFX"), c.runs);
        EXPECT_TRUE(Exists("stealthGopherEnemy"));
        EXPECT_EQ(Exists("Surdoi Mi Lv. 1"), c.runs && c.keys.empty());
    }
}

TEST_F(Director, AResumedCourseKneelsTheBossAndSkipsWhatWasLearnt) {
    Enter({{"SurdoiMiTutorial", 1}}, false);
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(Shown("StaggeredSurdoiMi"));
    EXPECT_FALSE(Shown("SurdoiDialogueCanvas"));
    EXPECT_TRUE(Find("StaggeredSurdoiMi").GetComponent<engine::Animator>()->GetBool("Die"));
    EXPECT_FALSE(Exists("FightBoundryTrigger"));
    EXPECT_TRUE(director->DivineElixirTutorialDone);
    EXPECT_TRUE(TutorialScript::FaithTreeGivenToPlayer);
    EXPECT_TRUE(TutorialScript::AttackButtonTutorialFinished);
}

// A course finished before its shrine: the entry took the boss loot's gun and bullets, the director gives them back.
TEST_F(Director, ACourseFinishedBeforeItsShrineKeepsTheGunAndTheSilverBullets) {
    Enter({{"finalattack", 1}, {"GunQuantity", 1}, {"SilverBulletQuantity", 2}});
    EXPECT_EQ(Prefs::GetInt("GunQuantity"), 1);
    EXPECT_EQ(Prefs::GetInt("SilverBulletQuantity"), 3);
}

TEST_F(Director, TheDelayedStartOneSecondAfterCreation) {
    struct Case {
        TutorialTest::Keys keys;
        int durability;
        bool hunterBar;
    };
    for (const Case& c : {Case{{}, 25, false}, Case{{{"SurdoiMiTutorial", 1}}, 20, true}}) {
        SCOPED_TRACE(c.durability);
        game_testing::ResetGameStatics();
        Prefs::DeleteAll();
        Enter(c.keys, false);
        Frames(2);
        hud = HUDController::instance.get();
        RunSeconds(TutorialScript::kDelayedStart - 0.05);
        EXPECT_NE(Prefs::GetInt("WeaponsDurability_1"), c.durability);
        RunSeconds(0.1);
        EXPECT_EQ(Prefs::GetInt("WeaponsDurability_1"), c.durability);
        EXPECT_EQ(hud->HunterBar->activeSelf(), c.hunterBar);
        EXPECT_FALSE(hud->PauseMenuButton->interactable);
        EXPECT_FALSE(input->horizontalInput.enabled);
        EXPECT_FALSE(input->weakAttackInput.enabled);
        EXPECT_EQ(player->healthRecovery, TutorialScript::kHealthRecovery);
        EXPECT_TRUE(TutorialScript::PerfectDodgeTutorialDone);
    }
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CurrentMana", -1), 0) << "the fresh course of the first case";
}

// Movement comes back 1 s after the delayed start, only on a fresh course.
TEST_F(Director, TheMovementLessonStartsOneSecondAfterTheDelayedStart) {
    Enter();
    // The fixture's start ran 0.08 s past the delayed start.
    RunSeconds(TutorialScript::kStartMovementAfter - 0.1);
    EXPECT_FALSE(input->horizontalInput.enabled);
    RunSeconds(0.04);
    EXPECT_TRUE(input->horizontalInput.enabled);
    EXPECT_FALSE(input->rotateCameraXInput.enabled);
    EXPECT_EQ(hud->TutorialAnimator->GetCurrentAnimatorStateInfo(0).name(), "MovementTutortial");
}

// The per-frame checks run while the game stands still, and the first that acts ends the chain.
TEST_F(Director, ThePerFrameChecksRunAtTimeScaleZeroAndExcludeEachOther) {
    EnterFresh();
    director->sprintTutorialStarted = true;
    player->lockMovement = true;
    engine::Time::SetTimeScale(0);
    engine::Input::SetStick(0, 1);
    engine::Input::SetVirtualButton("Sprint", true);
    // The weapon switch in the same frame acts first: the sprint release waits for the next frame.
    engine::Input::SetVirtualButton("WeaponSwitch", true);
    RunSeconds(0.2);
    EXPECT_TRUE(director->WeaponEquipTutorialDone);
    EXPECT_EQ(Prefs::GetInt("SurdoiMiTutorial"), 1);
    EXPECT_TRUE(player->lockMovement) << "the sprint is held for less than 0.3 s";
    RunSeconds(0.15);
    EXPECT_FALSE(player->lockMovement);
    engine::Input::SetVirtualButton("Sprint", false);
    engine::Input::SetVirtualButton("WeaponSwitch", false);
    engine::Input::SetStick(0, 0);
}

// Each time an enemy raises the trigger again, the 13 s call starts over.
TEST_F(Director, TheSwordSpecialAttackCallIsReArmedByEachTrigger) {
    EnterFresh();
    TutorialScript::triggerSwordSpecialAttackTutorial = true;
    Frames(1);
    EXPECT_FALSE(TutorialScript::triggerSwordSpecialAttackTutorial);
    EXPECT_FLOAT_EQ(director->finisherMoveTutorialEnemy->GetComponent<EnemyPreferences>()->CriticalHealth, 0.4f);
    RunSeconds(5);
    TutorialScript::triggerSwordSpecialAttackTutorial = true;
    RunSeconds(TutorialScript::kSwordSpecialAttackAfter - 0.1);
    EXPECT_FALSE(TutorialScript::specialAttackTutorialDone);
    RunSeconds(0.2);
    EXPECT_TRUE(TutorialScript::specialAttackTutorialDone);
}

}  // namespace

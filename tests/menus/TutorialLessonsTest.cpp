#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "app/DisableOnLowEndDevices.h"
#include "platform/effects/Effects.h"
#include "platform/localization/Localization.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Selectable.h"
#include "player/AnimationEvents.h"
#include "player/Elixirs.h"
#include "world/LootSystem.h"

using engine::Prefs;
using tutorial_testing::TutorialTest;

namespace {

using Lessons = TutorialTest;

// ---- movement and sprint -------------------------------------------------------------------------------------------

// A sprint before the marker does the lesson in advance: the marker only reports it.
TEST_F(Lessons, ASprintBeforeTheMarkerDoesTheSprintLessonInAdvance) {
    EnterFresh();
    player->onStartSprinting.Raise();
    EXPECT_TRUE(director->sprintTutorialDone);
    player->onStartSprinting.Raise();  // detached: it stays done
    EXPECT_TRUE(director->sprintTutorialDone);
    director->EnableSprintTutorial();
    EXPECT_FALSE(director->sprintTutorialStarted);
    EXPECT_EQ(Analytics("Sprint Tutorial Done"), 1);
    EXPECT_TRUE(Exists("SprintTutorialTrigger"));
}

// At the marker the player takes its yaw and its x only, is held in place, and sets off on forward and sprint.
TEST_F(Lessons, TheMarkerTurnsAndHoldsThePlayerUntilForwardAndSprint) {
    EnterFresh();
    player->transform().SetPositionAndRotation({23, 0, 1}, engine::Quaternion::Euler(0, 90, 0));
    director->EnableSprintTutorial();
    EXPECT_NEAR(PlayerAt().x, 24, 1e-4f);
    EXPECT_NEAR(PlayerAt().z, 1, 1e-4f);
    EXPECT_NEAR(player->transform().rotation().ToEulerAngles().y, 0, 1e-3f);
    EXPECT_FALSE(input->abilityInput.enabled);
    EXPECT_FALSE(director->TouchStick->snapsToFinger);
    RunSeconds(0.48);
    EXPECT_FALSE(player->lockMovement);
    RunSeconds(0.1);
    EXPECT_TRUE(player->lockMovement);
    EXPECT_TRUE(input->horizontalInput.enabled);
    // Forward at 0.5 is not enough.
    engine::Input::SetStick(0, 0.5f);
    engine::Input::SetVirtualButton("Sprint", true);
    RunSeconds(0.5);
    EXPECT_TRUE(player->lockMovement);
    engine::Input::SetStick(0, 1);
    RunSeconds(0.1);
    EXPECT_FALSE(player->lockMovement);
    RunSeconds(0.5);
    EXPECT_TRUE(director->sprintTutorialDone);
    EXPECT_TRUE(input->abilityInput.enabled);
    EXPECT_TRUE(director->TouchStick->snapsToFinger);
    // A later sprint start runs the finish again.
    player->onStartSprinting.Raise();
    EXPECT_FALSE(director->sprintTutorialDone);
    Frames(2);
    EXPECT_TRUE(director->sprintTutorialDone);
    engine::Input::SetVirtualButton("Sprint", false);
    engine::Input::SetStick(0, 0);
}

// ---- the first fight -----------------------------------------------------------------------------------------------

TEST_F(Lessons, TheArenaDustFadesInOverThreeSecondsUnlessTheDeviceIsLowEnd) {
    for (bool lowEnd : {false, true}) {
        SCOPED_TRACE(lowEnd);
        game_testing::ResetGameStatics();
        Prefs::DeleteAll();
        EnterFresh();
        DisableOnLowEndDevices::isLowEndDevice = lowEnd;
        engine::ParticleSystem& dust = *director->SurdoiMiFightDustVFX;
        TutorialScript::StartUnInterruptedAttacksTutorial();
        EXPECT_TRUE(TutorialScript::UninterruptedAttacksTutorialDone);
        EXPECT_TRUE(TutorialScript::AttackButtonTutorialFinished);
        EXPECT_EQ(dust.gameObject().activeSelf(), !lowEnd);
        if (lowEnd) continue;
        EXPECT_NEAR(dust.startColor.a, 0.3f, 1e-4f);
        EXPECT_NEAR(dust.startColor.r, 0.854902f, 1e-5f);
        RunSeconds(1.5);
        EXPECT_NEAR(dust.startColor.a, 0.65f, 0.02f);
        RunSeconds(1.6);
        EXPECT_FLOAT_EQ(dust.startColor.a, 1);
    }
}

// The lesson starts at 40 % of the boss's health, not above; the fight stops 1.5 s later unless the pause menu
// opens first.
TEST_F(Lessons, TheDivineElixirLessonStartsAtFortyPercentAndStopsTheFight) {
    EnterFresh();
    HitBossTo(0.41f);
    EXPECT_FALSE(director->DivineElixirTutorialStarted);
    HitBossTo(0.4f);
    EXPECT_TRUE(director->DivineElixirTutorialStarted);
    EXPECT_EQ(Analytics("Surdoi Mi Health is Half"), 1);
    EXPECT_EQ(Analytics("Attack Tutorial Done"), 1);
    EXPECT_TRUE(hud->PauseMenuButton->interactable);
    EXPECT_TRUE(Pulsing(hud->PauseButtonTutorialImage));
    EXPECT_FALSE(input->horizontalInput.enabled);
    HitBossTo(0.3f);
    EXPECT_EQ(Analytics("Surdoi Mi Health is Half"), 1) << "the handler went with the start";
    RunSeconds(1.45);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(Lessons, ThePauseButtonWithinOneAndAHalfSecondsKeepsTheFightGoing) {
    EnterFresh();
    HitBossTo(0.4f);
    RunSeconds(1);
    director->OnPauseButtonClick();
    hud->PauseMenu(true);
    hud->PauseMenu(false);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Pulsing(hud->ElixirButtonTutorialImage));
    EXPECT_FALSE(hud->PauseMenuButton->interactable);
}

// Each drink of the divine elixir during the course ends the lesson again.
TEST_F(Lessons, DrinkingTheDivineElixirTwiceRunsTheFinishTwice) {
    EnterFresh();
    HitBossTo(0.4f);
    for (int drink = 1; drink <= 2; ++drink) {
        input->weakAttackInput.enabled = false;
        director->FinishDivineElixirTutorial();
        EXPECT_TRUE(director->DivineElixirTutorialDone);
        EXPECT_TRUE(input->weakAttackInput.enabled);
        EXPECT_TRUE(input->horizontalInput.enabled);
        EXPECT_EQ(Analytics("Divine Elixir Tutorial Done"), drink);
    }
}

// ---- the boss's defeat ---------------------------------------------------------------------------------------------

class Defeat : public TutorialTest {
protected:
    // The fight past its divine-elixir lesson, which would stop the game.
    void PastTheDivineElixir() {
        EnterFresh();
        HitBossTo(0.4f);
        director->CancelInvoke("StopTimeScale");
        director->FinishDivineElixirTutorial();
    }
    // Kills the boss and runs the dialogue scene up to its first line, faded in.
    void KillBoss() {
        PastTheDivineElixir();
        HitBossTo(0);
        RunSeconds(4.05);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        RunRealSeconds(0.5 + 1.1);
        RunSeconds(2);
    }
};

TEST_F(Defeat, TheFadeRunsOnRealTimeThenTheDialogueStandsBeforeTheKneelingBoss) {
    PastTheDivineElixir();
    HitBossTo(0);
    EXPECT_EQ(Analytics("Surdoi Mi Dead"), 1);
    EXPECT_FALSE(input->weakAttackInput.enabled);
    RunSeconds(4.05);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    RunRealSeconds(0.6);
    EXPECT_TRUE(director->FadeInFadeOutImage->gameObject().activeSelf());
    RunRealSeconds(0.5);
    EXPECT_GT(director->FadeInFadeOutImage->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the fade to black runs while the game stands still";
    RunRealSeconds(0.6);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Exists("Surdoi Mi Lv. 1"));
    EXPECT_TRUE(Shown("StaggeredSurdoiMi"));
    EXPECT_NEAR(engine::Vector3::Distance(PlayerAt(), {24, 0, 40}), 0, 0.01f);
    EXPECT_FALSE(hud->MobileControls->activeSelf());
    RunSeconds(2.7);
    EXPECT_FALSE(director->FadeInFadeOutImage->gameObject().activeSelf());
}

// Falling while the divine elixir makes the player immortal ends that mode 2 s later.
TEST_F(Defeat, TheBossFallingInDivineModeEndsTheImmortalModeTwoSecondsLater) {
    PastTheDivineElixir();
    player->isImmortal = true;
    player->GetComponent<AnimationEvents>()->Invoke("MortalMode", 30);
    HitBossTo(0);
    RunSeconds(1.95);
    EXPECT_TRUE(player->isImmortal);
    RunSeconds(0.1);
    EXPECT_FALSE(player->isImmortal);
    EXPECT_FALSE(player->GetComponent<AnimationEvents>()->IsInvoking("MortalMode"));
}

// Next clicks show lines 2 to 9 and the ninth ends the dialogue; later clicks do nothing.
TEST_F(Defeat, NextClicksWalkTheNineLinesThenEndTheDialogue) {
    KillBoss();
    EXPECT_EQ(director->DialogueText->text.rfind("<color=red>Surdoi Mi:</color> ", 0), 0u);
    for (int n = 9; n >= 2; --n) {
        SCOPED_TRACE(n);
        director->OnDialoguesNextButtonClick();
        const int line = 11 - n;
        const std::string key = engine::Str("Dialogues/SurdoiMiUramiIntroductionDialogues/ (", line, ")");
        EXPECT_EQ(director->DialogueText->text,
                  engine::Str(line % 2 ? "<color=red>Surdoi Mi:</color> " : "<color=green>Kirue:</color> ",
                              engine::Localization::GetPhrase(key)));
    }
    EXPECT_EQ(Prefs::GetInt("Urami"), 150);
    director->OnDialoguesNextButtonClick();
    EXPECT_EQ(Prefs::GetInt("Urami"), 360);
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 1);
    EXPECT_FALSE(Shown("SurdoiDialogueCanvas"));
    EXPECT_TRUE(hud->HunterBar->activeSelf());
    EXPECT_EQ(Analytics("Dialogues Finished"), 1);
    director->OnDialoguesNextButtonClick();
    EXPECT_EQ(Analytics("Dialogues Finished"), 1);
}

// The skip at the first line ends it at once with the same rewards; the loot comes 2 s later, and its okay gives
// the faith tree and the weapon-equip lesson 1 s after.
TEST_F(Defeat, SkipAtTheFirstLineThenTheLootAndItsOkay) {
    KillBoss();
    Find("SurdoiDialogueSkipButton").GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(director->NumberOfDialogues, 0);
    EXPECT_EQ(Prefs::GetInt("Urami"), 360);
    EXPECT_EQ(Prefs::GetInt("MainQuestIndex"), 1);
    director->OnDialoguesNextButtonClick();
    EXPECT_EQ(Prefs::GetInt("Urami"), 360);
    RunSeconds(1.95);
    EXPECT_FALSE(director->SurdoiLootItem->gameObject().activeSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(director->SurdoiLootItem->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the hunter bar's introduction";
    engine::Time::SetTimeScale(1);
    director->SurdoiMiLootItemOkayButton->onClick.Raise();
    EXPECT_TRUE(TutorialScript::FaithTreeGivenToPlayer);
    hud->PauseMenuButton->interactable = false;
    RunSeconds(0.95);
    EXPECT_FALSE(hud->PauseMenuButton->interactable);
    RunSeconds(0.1);
    EXPECT_TRUE(hud->PauseMenuButton->interactable) << "the weapon-equip lesson";
    EXPECT_TRUE(Pulsing(hud->PauseButtonTutorialImage));
    EXPECT_FALSE(input->horizontalInput.enabled);
}

// ---- the last lessons ----------------------------------------------------------------------------------------------

class Last : public TutorialTest {
protected:
    void PastTheWeaponEquip() {
        EnterFresh();
        director->FinishWeaponEquipTutorial();
        EXPECT_EQ(Prefs::GetInt("SurdoiMiTutorial"), 1);
    }
};

// Killing the gopher without the dodge still ends the gun lesson once, and leaves the roll off.
TEST_F(Last, KillingTheSilverBulletGopherEndsTheGunLessonOnce) {
    PastTheWeaponEquip();
    PlaceNear(*director->silverBulletGopher, 4.9f);
    Frames(1);
    EXPECT_TRUE(director->SilverBulletTutorialStarted);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration) << "the lesson keeps the window open";
    director->silverBulletGopher->TakeDamage(engine::DamageRecord(10000));
    EXPECT_TRUE(TutorialScript::SilverBulletTutorialDone);
    EXPECT_FALSE(input->rollInput.enabled);
    EXPECT_EQ(Analytics("Gun and Bullet Tutorial Done"), 1);
    director->FinishGunAndBulletTutorial();  // by the roll check, were it still armed: the flag stops it
    Frames(2);
    EXPECT_EQ(Analytics("Gun and Bullet Tutorial Done"), 2) << "only a direct call reports again";
}

// The finisher enemy killed before its dodge step ends the lesson with the same effects and its own event.
TEST_F(Last, TheFinisherEnemyKilledBeforeItsDodgeEndsTheLesson) {
    PastTheWeaponEquip();
    TutorialScript::SilverBulletTutorialDone = true;
    director->EnableFinisherMoveTutorialEnemy();
    EXPECT_TRUE(director->finisherMoveTutorialEnemy->gameObject().activeSelf());
    EXPECT_FALSE(input->horizontalInput.enabled);
    RunSeconds(2.05);
    EXPECT_TRUE(input->horizontalInput.enabled);
    TutorialScript::StartFinisherMoveTutorial();
    EXPECT_TRUE(TutorialScript::finisherMoveTutorialStarted);
    EXPECT_FALSE(input->weakAttackInput.enabled);
    EXPECT_FALSE(director->TouchStick->gameObject().activeSelf());
    EXPECT_TRUE(hud->FinisherMoveTutorialPanel->activeSelf());
    director->finisherMoveTutorialEnemy->GetComponent<engine::Health>()->TakeDamage(engine::DamageRecord(100000));
    EXPECT_TRUE(TutorialScript::finisherMoveTutorialDone);
    EXPECT_TRUE(input->weakAttackInput.enabled);
    EXPECT_TRUE(director->TouchStick->gameObject().activeSelf());
    EXPECT_EQ(player->healthRecovery, 0);
    EXPECT_EQ(Analytics("Finisher Move Tutorial Done"), 1);
    EXPECT_EQ(Analytics("Shuriken Tutorial Enemy Dead"), 1);
    // The panel closes by its own button.
    Find("FinisherMoveTutorialPanelCloseButton").GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(hud->FinisherMoveTutorialPanel->activeSelf());
}

// The dodge step stops the game and takes the roll button's press, with or without a target.
TEST_F(Last, TheFinisherDodgeStepStopsTheGameUntilTheRollPress) {
    PastTheWeaponEquip();
    TutorialScript::SilverBulletTutorialDone = true;
    TutorialScript::StartFinisherMoveTutorial();
    TutorialScript::StartFinisherMoveDodgeButtonTutorial();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(player->DontGetInterrupt);
    EXPECT_TRUE(Pulsing(hud->DodgeButtonTutorialImage));
    RunSeconds(1);
    EXPECT_FALSE(TutorialScript::finisherMoveTutorialDone);
    Press("Roll");
    EXPECT_TRUE(TutorialScript::finisherMoveTutorialDone);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    RunSeconds(0.95);
    EXPECT_TRUE(player->DontGetInterrupt);
    RunSeconds(0.1);
    EXPECT_FALSE(player->DontGetInterrupt);
}

// After the finisher lesson the weak attack is off within 4 units of the stealth gopher, on beyond.
TEST_F(Last, TheStealthGateAtFourUnits) {
    PastTheWeaponEquip();
    TutorialScript::finisherMoveTutorialDone = true;
    struct Case {
        float distance;
        bool weak;
    };
    for (const Case& c : {Case{3.9f, false}, Case{4.1f, true}, Case{3.5f, false}, Case{6, true}}) {
        SCOPED_TRACE(c.distance);
        PlaceNear(*director->stealthGopherEnemy, c.distance);
        Frames(1);
        EXPECT_EQ(input->weakAttackInput.enabled, c.weak);
    }
}

// The back-stab ends the course: the pause button is free, the director and the tutorial animator go, roll on.
TEST_F(Last, TheStealthLessonEndsTheCourse) {
    PastTheWeaponEquip();
    TutorialScript::finisherMoveTutorialDone = true;
    TutorialScript::StartStealthGopherTutorial();
    EXPECT_TRUE(director->StealthGopherTutorialStarted);
    EXPECT_TRUE(input->DontTriggerWeakAttack);
    EXPECT_TRUE(Pulsing(hud->AttackButtonTutorialImage));
    EXPECT_EQ(Analytics("Stealth Gopher Tutorial Started"), 1);
    input->rollInput.enabled = false;
    director->stealthGopherEnemy->TakeDamage(engine::DamageRecord(100000));
    EXPECT_TRUE(TutorialScript::StealthGopherTutorialDone);
    EXPECT_TRUE(TutorialScript::TutorialShowed);
    EXPECT_EQ(Prefs::GetInt("finalattack"), 1);
    EXPECT_EQ(Prefs::GetInt("TutorialShowed"), 0) << "the shrine stores it";
    EXPECT_TRUE(hud->PauseMenuButton->interactable);
    EXPECT_FALSE(input->DontTriggerWeakAttack);
    EXPECT_TRUE(input->rollInput.enabled);
    Frames(1);
    EXPECT_FALSE(Exists("TutorialScript"));
    EXPECT_FALSE(Exists("TutorialAnimator"));
    EXPECT_FALSE(TutorialScript::instance);
    hud->PauseMenuButton->onClick.Raise();
    EXPECT_TRUE(hud->PauseMenuPanel->activeSelf());
}

}  // namespace

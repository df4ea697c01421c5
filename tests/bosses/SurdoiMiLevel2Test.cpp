#include <gtest/gtest.h>

#include <string>

#include "bosses/BossFixture.h"
#include "bosses/SurdoiMiLevel2.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/MeleeInput.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/ui/Canvas.h"
#include "scenes/bosses/FinalBossScenes.h"

namespace boss_testing {
namespace {

using Boss = SurdoiMiLevel2;

// Surdoi Mi's second phase in front of a player it cannot hurt.
class SecondPhaseBoss : public BossFight {
protected:
    void Enter() {
        BossFight::Enter();
        motor->isImmortal = true;
        input = player->GetComponent<engine::MeleeInput>();
    }
    Boss& Phase(Vector3 at = {0, 0, 6}) { return Spawn<Boss>(templates::SurdoiMiLevel2(), at); }
    // Its fight on at once (the dialogue seen before).
    Boss& Fighting(Vector3 at) {
        Prefs::SetInt("SurdoiMiLevel2StartDialoguesDone", 1);
        Boss& boss = Phase(at);
        boss.OnOpponentFound();
        return boss;
    }
    // Nothing keeps it from choosing this frame: its attacks, dodges and pauses so far are forgotten.
    static void Free(Boss& boss) {
        boss.AttackAnimationTriggered = false;
        boss.doNothing = false;
        boss.DontGetInterrupt = false;
        boss.SetisDodgingBool(false);
        boss.isGettingDamage = false;
        boss.isDoingHeavyAttack = false;
    }
    // One free frame at distance d straight ahead of the player.
    void FrameAt(Boss& boss, float d) {
        Free(boss);
        boss.transform().SetPosition({0, 0, d});
        Frames(1);
    }
    engine::GameObject* HudRoot() { return engine->Find("PlayerHud(Clone)"); }
    engine::MeleeInput* input = nullptr;
};

TEST_F(SecondPhaseBoss, TheFirstEncounterTalksLineByLineAndStartsTheFightAfterTheFade) {
    Enter();
    // Off to the side: the player turns to it at once.
    Boss& boss = Phase({6, 0, 6});
    engine::GameObject* hud = HudRoot();
    ASSERT_NE(hud, nullptr);
    boss.OnOpponentFound();
    // The opening: camera (taken in the next frame), facing, movement, HUD and panel, the first line at once.
    Frames(1);
    EXPECT_TRUE(input->tpCamera->IsState("DialoguesCamera"));
    EXPECT_TRUE(input->tpCamera->lockCamera);
    EXPECT_FALSE(input->verticalInput.enabled);
    EXPECT_GT(Vector3::Dot(player->transform().forward(), Vector3(1, 0, 1).Normalized()), 0.999f);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(boss.Canvas->activeSelf());
    EXPECT_EQ(boss.DialogueText->text,
              "<color=green>Kirue:</color> I understand now… your hunting oath, your Science of Urami \nand you are "
              "one of those freak ministry hunters.");
    EXPECT_EQ(boss.NumberOfDialogues, 7);
    EXPECT_FALSE(boss.FightStarted);
    EXPECT_TRUE(HealthOf(boss).isImmortal);
    RunSeconds(0.23);
    EXPECT_NEAR(boss.DialoguePanelCanvasGroup->alpha(), 0.5f, 0.05f);

    // Next shows the lines of 7 down to 2, each from its speaker; the seventh press ends it.
    const char* speakers[] = {"Surdoi Mi", "Kirue", "Surdoi Mi", "Surdoi Mi", "Kirue", "Surdoi Mi"};
    for (const char* speaker : speakers) {
        boss.OnDialoguesNextButtonClick();
        EXPECT_NE(boss.DialogueText->text.find(speaker), std::string::npos) << boss.NumberOfDialogues;
    }
    EXPECT_EQ(boss.DialogueText->text,
              "<color=red>Surdoi Mi:</color> Calm down girl, Let me kill you first, so I can find out as well.");
    boss.OnDialoguesNextButtonClick();
    EXPECT_EQ(boss.NumberOfDialogues, 0);
    Frames(1);
    EXPECT_TRUE(input->tpCamera->IsState("Default"));
    EXPECT_FALSE(input->tpCamera->lockCamera);
    EXPECT_TRUE(input->verticalInput.enabled);
    EXPECT_TRUE(hud->activeSelf());
    // The panel fades out over a second, then the fight starts.
    RunSeconds(0.88);
    EXPECT_TRUE(boss.Canvas->activeSelf());
    EXPECT_FALSE(boss.FightStarted);
    EXPECT_FALSE(Prefs::HasKey("SurdoiMiLevel2StartDialoguesDone"));
    RunSeconds(0.2);
    EXPECT_FALSE(boss.Canvas->activeSelf());
    EXPECT_TRUE(boss.FightStarted);
    EXPECT_FALSE(HealthOf(boss).isImmortal);
    EXPECT_EQ(Prefs::GetInt("SurdoiMiLevel2StartDialoguesDone"), 1);

    // Presses after the end change nothing.
    boss.OnDialoguesNextButtonClick();
    EXPECT_EQ(boss.NumberOfDialogues, 0);
    RunSeconds(1.1);
    EXPECT_FALSE(boss.Canvas->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(SecondPhaseBoss, ALaterEncounterFightsAtOnce) {
    Enter();
    Boss& boss = Fighting({0, 0, 6});
    EXPECT_TRUE(boss.FightStarted);
    EXPECT_FALSE(boss.Canvas->activeSelf());
    EXPECT_EQ(boss.NumberOfDialogues, 8);
}

TEST_F(SecondPhaseBoss, AboveSeventyPercentEachAttackPausesSixSecondsUnlessAHitEndsThePause) {
    Enter();
    for (const bool hit : {false, true}) {
        Boss& boss = Fighting({0, 0, 2.5f});
        // The first close attack: a = 0, the uninterruptible one.
        engine::Random::Default().Script({0});
        Frames(1);
        ASSERT_TRUE(boss.AttackAnimationTriggered);
        EXPECT_TRUE(boss.doNothing);
        RunSeconds(2);
        boss.AttackAnimationTriggered = false;
        RunSeconds(3.9);
        EXPECT_FALSE(boss.AttackAnimationTriggered) << hit;
        if (hit) {
            HitFromPlayer(boss, "Left", 1);
            EXPECT_FALSE(boss.doNothing);
            continue;
        }
        // The pause's end frees it: the next attack, and its pause.
        RunSeconds(0.15);
        EXPECT_TRUE(boss.AttackAnimationTriggered);
        EXPECT_TRUE(boss.doNothing);
        engine::Destroy(&boss.gameObject());
        Frames(1);
    }
}

TEST_F(SecondPhaseBoss, BelowSeventyPercentItPowersUpOnceImmortalThenRunsFaster) {
    Enter();
    Boss& boss = Fighting({0, 0, 6});
    HealthOf(boss).ChangeHealth(0.69f * float(HealthOf(boss).maxHealth()) + 1);
    HitFromPlayer(boss, "Left", 1);
    ASSERT_TRUE(boss.healthIsHalf);
    boss.isGettingDamage = false;
    Frames(1);
    EXPECT_TRUE(boss.PowerUpDone);
    EXPECT_TRUE(boss.isDodging);
    EXPECT_TRUE(HealthOf(boss).isImmortal);
    // Nothing else that frame.
    EXPECT_FALSE(boss.AttackAnimationTriggered);
    EXPECT_FLOAT_EQ(AnimatorOf(boss).speed, 1);
    RunSeconds(0.3);
    EXPECT_EQ(StateOf(boss), "PowerUp");
    // Its clip ends the immortality and sets the weapon on fire; the next free frame raises the speed.
    RunSeconds(2.5);
    EXPECT_FALSE(boss.isDodging);
    EXPECT_TRUE(boss.WeaponFireEffects->gameObject().activeSelf());
    EXPECT_TRUE(boss.WeaponFireEffects->effectsOn());
    FrameAt(boss, 6);
    EXPECT_FLOAT_EQ(AnimatorOf(boss).speed, 1.3f);
    EXPECT_FALSE(boss.isDodging);
}

// The chance rolls: a long-range roll waits for the boss to have been close, or to have rolled a mid-range
// chance, since the last one.
TEST_F(SecondPhaseBoss, ChanceRollsComeInTheirOrder) {
    Enter();
    Boss& boss = Fighting({0, 0, 11});
    engine::Random& random = engine::Random::Default();
    boss.PowerUpDone = true;

    random.Script({0.1f});
    FrameAt(boss, 11);
    EXPECT_EQ(random.ScriptedLeft(), 1u);
    EXPECT_FALSE(boss.checkForMidRangeChance || boss.checkForLongRangeChance);

    // Close by, both rolls are armed (its close attack draws too).
    FrameAt(boss, 2.5f);
    EXPECT_TRUE(boss.checkForMidRangeChance && boss.checkForLongRangeChance);

    // Far: one long roll, lost at 0.9.
    random.Script({0.9f});
    FrameAt(boss, 11);
    EXPECT_EQ(random.ScriptedLeft(), 0u);
    EXPECT_FALSE(boss.doLongRangeAttack);
    EXPECT_TRUE(boss.checkForMidRangeChance);
    EXPECT_FALSE(boss.checkForLongRangeChance);
    // Still far: no second roll.
    random.Script({0.1f});
    FrameAt(boss, 11);
    EXPECT_EQ(random.ScriptedLeft(), 1u);

    // In the middle: the mid roll, lost at 0.6 (0.5 above 70 %), which arms the long one again.
    random.Script({0.6f});
    FrameAt(boss, 6);
    EXPECT_EQ(random.ScriptedLeft(), 0u);
    EXPECT_FALSE(boss.doMidRangeAttack);
    EXPECT_FALSE(boss.checkForMidRangeChance);
    EXPECT_TRUE(boss.checkForLongRangeChance);

    // Far again: won at 0.6 (below 0.7), and the long attack follows in that frame.
    random.Script({0.6f, 0});
    FrameAt(boss, 11);
    EXPECT_FALSE(boss.doLongRangeAttack);
    EXPECT_TRUE(boss.isDoingHeavyAttack);
    EXPECT_FLOAT_EQ(boss.LongRangeAttackCounter, 0);
    EXPECT_TRUE(boss.AttackAnimationTriggered);
}

TEST_F(SecondPhaseBoss, CloseByTheLongAttackComesAfterSixtySecondsOrThirtyBelowSeventyPercent) {
    Enter();
    struct Case {
        bool half;
        float due;
    };
    for (const Case c : {Case{false, 60}, Case{true, 30}}) {
        Boss& boss = Fighting({0, 0, 2.5f});
        boss.healthIsHalf = c.half;
        boss.PowerUpDone = true;
        boss.LongRangeAttackCounter = c.due - 0.1f;
        FrameAt(boss, 2.5f);
        EXPECT_TRUE(boss.AttackAnimationTriggered) << c.due;
        EXPECT_FALSE(boss.isDoingHeavyAttack) << c.due;
        EXPECT_GT(boss.LongRangeAttackCounter, c.due - 0.1f) << c.due;
        boss.LongRangeAttackCounter = c.due - 0.01f;
        FrameAt(boss, 2.5f);
        EXPECT_LT(boss.LongRangeAttackCounter, 0.1f) << c.due;
        engine::Destroy(&boss.gameObject());
        Frames(1);
    }
}

// Type 0 ends below 4 m, types 1 and 2 below 8 m; a pause begun with the run does not keep it running past the
// opponent.
TEST_F(SecondPhaseBoss, ARunTowardsTheOpponentEndsByItsType) {
    Enter();
    struct Case {
        int type;
        bool paused;
        float stillRunningAt;
        float endsAt;
    };
    for (const Case c : {Case{0, false, 4.1f, 3.9f}, Case{1, false, 8.1f, 7.9f}, Case{2, false, 8.1f, 7.9f},
                         Case{2, true, 8.1f, 7.9f}}) {
        Boss& boss = Fighting({0, 0, 12});
        boss.PowerUpDone = true;
        boss.RunningAttackType = c.type;
        boss.RunTowardsOpponentForAttack(true);
        EXPECT_TRUE(AnimatorOf(boss).GetBool("Run"));
        boss.doNothing = c.paused;
        boss.transform().SetPosition({0, 0, c.stillRunningAt});
        Frames(1);
        EXPECT_TRUE(boss.runningTowardsOpponentForAttack) << c.type;
        boss.transform().SetPosition({0, 0, c.endsAt});
        Frames(1);
        EXPECT_FALSE(boss.runningTowardsOpponentForAttack) << c.type << c.paused;
        EXPECT_FALSE(AnimatorOf(boss).GetBool("Run"));
        EXPECT_TRUE(boss.AttackAnimationTriggered);
        engine::Destroy(&boss.gameObject());
        Frames(1);
    }
}

TEST_F(SecondPhaseBoss, ItDodgesAnAttackWithinFourMetresAndNotAgainForTwoSeconds) {
    Enter();
    Boss& boss = Fighting({0, 0, 4.2f});
    boss.OnOpponentAttack();
    EXPECT_FALSE(boss.isDodging);
    boss.transform().SetPosition({0, 0, 3.5f});
    boss.OnOpponentAttack();
    EXPECT_TRUE(boss.isDodging);
    EXPECT_TRUE(HealthOf(boss).isImmortal);
    boss.SetisDodgingBool(false);
    RunSeconds(1.95);
    Free(boss);
    boss.isAttacking = false;
    boss.transform().SetPosition({0, 0, 3.5f});
    boss.OnOpponentAttack();
    EXPECT_FALSE(boss.isDodging);
    RunSeconds(0.1);
    // Whatever it began meanwhile is forgotten: only the 2 s kept it from dodging.
    Free(boss);
    boss.isAttacking = false;
    boss.transform().SetPosition({0, 0, 3.5f});
    boss.OnOpponentAttack();
    EXPECT_TRUE(boss.isDodging);
}

TEST_F(SecondPhaseBoss, ItsDeathRecordsTheSecondPhaseAndPutsOutItsFire) {
    Enter();
    Boss& boss = Fighting({0, 0, 6});
    boss.WeaponFireEffects->gameObject().SetActive(true);
    boss.WeaponFireEffects->UpdateMeshEffect();
    AnimatorOf(boss).speed = 1.3f;
    boss.onDead(boss.gameObject());
    EXPECT_EQ(Prefs::GetInt("SurdoiMiLevel2Dead"), 1);
    EXPECT_FALSE(boss.WeaponFireEffects->effectsOn());
    EXPECT_FLOAT_EQ(AnimatorOf(boss).speed, 1);
    EXPECT_TRUE(boss.isDead);
}

}  // namespace
}  // namespace boss_testing

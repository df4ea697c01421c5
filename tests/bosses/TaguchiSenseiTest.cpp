/*
 * Runs the whole boss encounter in engine time: when it may be shown, the opening dialogue, the
 * teleports and the ending scene. Each test stores its preferences, loads a level with Enter, puts
 * the boss in place, then moves time on with RunSeconds or Frames and reads the boss's public
 * state. Enter has to come before the boss, since it supplies the player, the input and the HUD
 * that the checks compare against. Most delays are checked in pairs, one run stopping just short
 * of the moment and a second just past it. The Ending fixture adds the preferences under which the
 * MinistryTown arena itself shows the boss.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameServices.h"
#include "app/RateUsManager.h"
#include "app/RemoteConfigInitial.h"
#include "bosses/BossFixture.h"
#include "bosses/TaguchiSensei.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/LookAt.h"
#include "platform/controller/MeleeInput.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scenes/bosses/FinalBossScenes.h"
#include "world/RotateAround.h"

namespace boss_testing {
namespace {

using Boss = TaguchiSensei;

class FinalBoss : public BossFight {
protected:
    // Stored before a boss is spawned: with a count of 2 the boss object hides itself again
    // shortly after showing, which would spoil the other tests.
    FinalBoss() { Prefs::SetInt("NumberOfMinistersDefeated", 3); }
    ~FinalBoss() override {
        // Only tests that called RateUsSwitchedOff own services. They are unregistered before the
        // workers are joined, and the object itself is freed after this body, so nothing can still
        // reach it through GameServices() by then.
        if (services) {
            UninstallGameServices();
            services->JoinWorkers();
        }
    }
    void Enter(bool withArena = false, std::string_view scene = "CreekGarden") {
        BossFight::Enter(withArena, scene);
        // Keeps the player alive through long runs beside a fighting boss. A test that needs the
        // player dead has to clear this first.
        motor->isImmortal = true;
        input = player->GetComponent<engine::MeleeInput>();
        // Taken while shown: a hidden object is not found by name.
        hud = engine->Find("PlayerHud(Clone)");
        // A fatal assertion leaves only Enter, not the test that called it, so a test goes on with
        // a null HUD after this failure.
        ASSERT_NE(hud, nullptr);
    }
    static engine::Template SenseiTemplate() {
        return {"Taguchi Sensei", [](engine::GameObject& root) { boss_scenes::BuildTaguchiSensei(root); }};
    }
    // Standing `d` metres ahead of the player, between its close and mid ranges, where it neither attacks
    // nor moves; its teleports go round the arena's centre 25 m ahead.
    Boss& Sensei(float d = 3.5f) {
        Boss& boss = Spawn<Boss>(SenseiTemplate(), {0, 0, d});
        centre = &Object("ArenaCentre");
        // The centre must be placed and handed over before the first teleport, which measures its
        // landing spot from it.
        centre->transform().SetPosition({0, 0, 25});
        boss.BattleGroundMidPosition = &centre->transform();
        return boss;
    }
    Boss& Fighting(float d = 3.5f) {
        // With this flag stored, OnOpponentFound skips the dialogue and starts the fight at once,
        // so the ten seconds to the first teleport count from the end of this method.
        Prefs::SetInt("TaguchiFightStartDialoguesDone", 1);
        Boss& boss = Sensei(d);
        boss.OnOpponentFound();
        return boss;
    }
    // The remote configuration answers with the rate-us switch off.
    void RateUsSwitchedOff() {
        engine::ServiceScripts scripts;
        // The fetched value takes effect in two steps, fetch and then activate. The frames run
        // after each give its result time to arrive before the next step builds on it.
        scripts.remote.fetch = engine::RemoteFetch::Ok;
        scripts.remote.remoteValues = {{std::string(RemoteConfigInitial::flag_RateUsPopupOnOff), "false"}};
        services = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), scripts);
        InstallGameServices(*services);
        GameServices().RemoteConfig().Fetch(0, [](engine::TaskOutcome) {});
        Frames(2);
        GameServices().RemoteConfig().Activate([](bool) {});
        Frames(2);
        ASSERT_FALSE(RemoteConfigInitial::RateUsPopuplActive());
    }
    RateUsManager& RateUs() {
        auto& root = Object("RateUsManager");
        // Kept in a field so that the tests can watch the panel; it is a child of the manager's
        // object.
        ask = &Object("RateUsPanel0", &root.transform());
        auto* rateUs = root.AddComponent<RateUsManager>();
        rateUs->rateUsPanel = {ask};
        // Must follow the filling of rateUsPanel. It leaves the panel hidden, and the same call
        // later plays the part of the player's answer.
        rateUs->ClearPanels();
        return *rateUs;
    }
    engine::GameObject* HudRoot() { return hud; }

    engine::MeleeInput* input = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* centre = nullptr;
    engine::GameObject* ask = nullptr;
    std::unique_ptr<engine::Services> services;
};

TEST_F(FinalBoss, FewerThanThreeMinistersHideItAFifthOfASecondAfterEveryShowing) {
    Enter();
    for (const int ministers : {2, 3}) {
        Prefs::SetInt("NumberOfMinistersDefeated", ministers);
        engine::GameObject& object = Place(SenseiTemplate(), {0, 0, 20}, false);
        // The second showing proves that the check runs at each activation and not just once in
        // the object's life.
        for (int showing = 0; showing < 2; ++showing) {
            // The two runs end at 0.08 s and 0.12 s, so hiding must fall between them. With three
            // ministers the object is still shown at both.
            RunSeconds(0.08);
            EXPECT_TRUE(object.activeSelf()) << ministers;
            RunSeconds(0.04);
            EXPECT_EQ(object.activeSelf(), ministers == 3) << ministers;
            object.SetActive(false);
            object.SetActive(true);
        }
        engine::Destroy(&object);
        Frames(1);
    }
}

TEST_F(FinalBoss, TheSkipEndsTheDialogueAtOnceAndTheFightStartsAfterTheFade) {
    Enter();
    Boss& boss = Sensei(6);
    boss.OnOpponentFound();
    EXPECT_TRUE(boss.Canvas->activeSelf());
    EXPECT_FALSE(HudRoot()->activeSelf());
    EXPECT_EQ(boss.DialogueText->text,
              "<color=yellow>Taguchi Sensei:</color> Kirue! Killing the ministry hunters has put a curse on me because "
              "I instructed you to kill them.\nNow we must fight, and you must win in order to break this curse.");
    boss.OnDialoguesNextButtonClick();
    // The counter holds the lines still to come: one click leaves 3 of 4, and the skip drops it
    // straight to 0.
    EXPECT_EQ(boss.NumberOfDialogues, 3);
    boss.OnSkipDialoguesButtonClick();
    EXPECT_EQ(boss.NumberOfDialogues, 0);
    EXPECT_TRUE(HudRoot()->activeSelf());
    EXPECT_TRUE(input->verticalInput.enabled);
    // Looks at 0.88 s and 1.08 s after the skip, on either side of the one second that the fade
    // takes before the fight starts.
    RunSeconds(0.88);
    EXPECT_FALSE(boss.FightStarted);
    RunSeconds(0.2);
    EXPECT_TRUE(boss.FightStarted);
    EXPECT_FALSE(boss.Canvas->activeSelf());
    EXPECT_EQ(Prefs::GetInt("TaguchiFightStartDialoguesDone"), 1);

    // The next encounter fights at once.
    engine::Destroy(&boss.gameObject());
    Frames(1);
    Boss& again = Sensei(6);
    again.OnOpponentFound();
    EXPECT_TRUE(again.FightStarted);
    EXPECT_FALSE(again.Canvas->activeSelf());
}

TEST_F(FinalBoss, EveryTenSecondsItTeleportsAtItsNextFreeFrame) {
    Enter();
    Boss& boss = Fighting();
    // The teleport is due at 10 s; this stops at 9.9 s and the next run at 10.1 s.
    RunSeconds(9.9);
    EXPECT_FALSE(boss.isTeleporting);
    // Busy when the time comes: it goes once it is free.
    boss.AttackAnimationTriggered = true;
    RunSeconds(0.2);
    EXPECT_TRUE(boss.teleportAvailable);
    EXPECT_FALSE(boss.isTeleporting);
    boss.AttackAnimationTriggered = false;
    Frames(1);
    EXPECT_TRUE(boss.isTeleporting);
    EXPECT_FALSE(boss.teleportAvailable);
    // Unseen and immortal from 0.5 s to 1.3 s, then at 5 to 10 m from the centre along one of its axes.
    RunSeconds(0.6);
    EXPECT_TRUE(HealthOf(boss).isImmortal);
    EXPECT_FALSE(boss.Body[0]->enabled());
    RunSeconds(0.8);
    EXPECT_TRUE(boss.Body[0]->enabled());
    EXPECT_FALSE(HealthOf(boss).isImmortal);
    const Vector3 at = boss.transform().position();
    // Landing at (0, 0, 32) gives alongZ 7 and alongX 0 and meets the first half; landing at (-8,
    // 0, 25) gives alongZ 0 and alongX 8 and meets the second.
    const float alongZ = std::abs(at.z - 25), alongX = std::abs(at.x);
    EXPECT_TRUE((alongZ >= 5 && alongZ <= 10 && alongX <= 5) || (alongZ < 1e-3f && alongX <= 15)) << at.x << " " << at.z;
    // Still uninterruptible for a second after it reappears.
    RunSeconds(0.8);
    EXPECT_TRUE(boss.isTeleporting);
    RunSeconds(0.2);
    EXPECT_FALSE(boss.isTeleporting);
    // The next comes 10 s after the first was due (now 12.5 s in).
    boss.transform().SetPosition({0, 0, 3.5f});
    RunSeconds(7.4);
    EXPECT_FALSE(boss.isTeleporting);
    RunSeconds(0.2);
    EXPECT_TRUE(boss.isTeleporting);
}

TEST_F(FinalBoss, ContinuousHitsTeleportItAtOnce) {
    Enter();
    Boss& boss = Fighting();
    // Pins the limit so that exactly four hits reach it.
    boss.randomContinuousGettingHitLimit = 4;
    for (int i = 0; i < 4; ++i) HitFromPlayer(boss, "Middle", 1);
    Frames(1);
    EXPECT_TRUE(boss.isTeleporting);
    // Once at a time: hits during it start no second one.
    EXPECT_TRUE(boss.DontGetInterrupt);
}

TEST_F(FinalBoss, ASkipAfterTheEndNeitherEndsItAgainNorMovesTheTeleports) {
    Enter();
    // Found by distance in its first frame: the dialogue is open with its first line.
    Boss& boss = Sensei();
    ASSERT_TRUE(boss.dialogue().isOpen());
    // Four lines need four clicks; the last one closes the dialogue and starts the one-second
    // wait.
    for (int i = 0; i < 4; ++i) boss.OnDialoguesNextButtonClick();
    RunSeconds(1.1);
    ASSERT_TRUE(boss.FightStarted);
    // If the late skip started that wait again, the fight clock would move to about 2.1 s and the
    // teleport to 12.1 s. It is expected between 10.9 s and 11.1 s.
    boss.OnSkipDialoguesButtonClick();
    boss.OnDialoguesNextButtonClick();
    EXPECT_FALSE(boss.Canvas->activeSelf());
    // The fight started 1 s after the end; its first teleport is due 10 s later.
    RunSeconds(9.8);
    EXPECT_FALSE(boss.isTeleporting);
    RunSeconds(0.2);
    EXPECT_TRUE(boss.isTeleporting);
}

// ---- the ending, in MinistryTown ------------------------------------------------------------------------------------

class Ending : public FinalBoss {
protected:
    // The base constructor has already stored the three ministers. These values must also be in
    // place before Enter loads MinistryTown, whose arena then shows the boss, and the dialogue
    // flag lets the fight start without clicks.
    Ending() {
        Prefs::SetInt("MainQuestIndex", 10);
        Prefs::SetInt("NumberOfHuntersDefeated", 7);
        Prefs::SetInt("SurdoiMiLevel2Dead", 1);
        Prefs::SetInt("TaguchiFightStartDialoguesDone", 1);
        Prefs::SetInt("randomizedTotalLevel1BossesListCount", 0);
    }
    // The arena shows the boss; the player walks up to it and it falls.
    Boss& Defeated() {
        Enter(true, "MinistryTown");
        engine::GameObject* object = BattleGround::instance->TaguchiSensei.get();
        // Fatal assertions need a function returning void, so this one can only record the
        // failure.
        EXPECT_TRUE(object && object->activeSelf());
        auto* boss = object->GetComponent<Boss>();
        MovePlayer({0, 0, 27});
        Frames(2);
        EXPECT_TRUE(boss->FightStarted);
        // ChangeHealth takes the new health, not a difference, so 0 kills at once and starts the
        // seven seconds to the rating.
        HealthOf(*boss).ChangeHealth(0);
        return *boss;
    }
};

TEST_F(Ending, AfterTheRatingTheBossIsHealedAndRisesAndTheGameEnds) {
    RateUsManager& rateUs = RateUs();
    Boss& boss = Defeated();
    engine::GameObject* set = boss.CutsceneStuff.get();
    ASSERT_NE(set, nullptr);
    RunSeconds(6.95);
    EXPECT_FALSE(ask->activeSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(ask->activeSelf());
    // It waits for the answer.
    RunSeconds(3);
    EXPECT_FALSE(set->activeSelf());
    rateUs.ClearPanels();
    Frames(1);

    // The scene set behind an opaque fade.
    EXPECT_TRUE(set->activeSelf());
    engine::Image* fade = boss.FadeInFadeOutImage.get();
    engine::Transform* fadeCanvas = fade->transform().parent();
    EXPECT_EQ(fadeCanvas->parent(), nullptr);
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fade->color.a, 1);
    const engine::Transform& stage = set->transform();
    // The boss stands 2 m behind the stage's origin and the player 4 m in front of the boss,
    // facing it; a dot product above 0.999 allows about 2.6 degrees of error.
    EXPECT_NEAR(Vector3::Distance(boss.transform().position(), stage.position() - stage.forward() * 2), 0, 1e-3f);
    const Vector3 before = boss.transform().position() + boss.transform().forward() * 4;
    EXPECT_NEAR(Vector3::Distance(player->transform().position(), before), 0, 1e-3f);
    EXPECT_GT(Vector3::Dot(player->transform().forward(), -boss.transform().forward()), 0.999f);
    engine::ControllerCamera* camera = input->tpCamera.get();
    EXPECT_EQ(camera->transform().parent(), &stage);
    EXPECT_NE(camera->GetComponent<engine::Animator>(), nullptr);
    EXPECT_FALSE(HudRoot()->activeSelf());

    // The fade lifts, the boss is healed and rises, and the screen darkens again onto the end panel.
    RunSeconds(3.9);
    EXPECT_FALSE(boss.HealVFX->activeSelf());
    EXPECT_LT(fade->color.a, 0.05f);
    RunSeconds(0.2);
    EXPECT_TRUE(boss.HealVFX->activeSelf());
    EXPECT_TRUE(AnimatorOf(boss).GetBool("Dead"));
    RunSeconds(1);
    EXPECT_FALSE(AnimatorOf(boss).GetBool("Dead"));
    // A copy of the position, while stage is a live reference, so the later difference shows the
    // set raised by 1 m.
    const Vector3 setAt = stage.position();
    RunSeconds(4.9);
    EXPECT_FALSE(boss.EndPanel->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(boss.EndPanel->activeSelf());
    EXPECT_EQ(engine->Find("CinematicBars"), nullptr);
    EXPECT_NEAR(stage.position().y - setAt.y, 1, 1e-4f);
    // The camera changes hands here: its controller is switched off and its animator removed, then
    // LookAt and RotateAround circle the set.
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->GetComponent<engine::Animator>(), nullptr);
    auto* look = camera->GetComponent<engine::LookAt>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->target.get(), &stage);
    EXPECT_FLOAT_EQ(look->smoothing, 100);
    auto* orbit = camera->GetComponent<RotateAround>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->TargetObject.get(), set);
    EXPECT_FLOAT_EQ(orbit->Speed, 4);
    // Half a second later the camera leaves the set, the last fade lifts and the game has ended.
    RunSeconds(0.5);
    EXPECT_EQ(camera->transform().parent(), nullptr);
    EXPECT_FALSE(Prefs::HasKey("GameEnded"));
    RunSeconds(1.1);
    EXPECT_EQ(Prefs::GetInt("GameEnded"), 1);
    EXPECT_TRUE(boss.EndPanel->activeSelf());
}

TEST_F(Ending, WithTheRatingSwitchedOffTheSceneStartsSevenSecondsAfterTheDeath) {
    // The manager exists here too, so a panel that stays hidden is due to the switch and not to a
    // missing manager.
    RateUs();
    Enter(true, "MinistryTown");
    // Has to come between loading the level and the boss's death, which is why Defeated() is not
    // used here.
    RateUsSwitchedOff();
    engine::GameObject* object = BattleGround::instance->TaguchiSensei.get();
    auto& boss = *object->GetComponent<Boss>();
    MovePlayer({0, 0, 27});
    Frames(2);
    HealthOf(boss).ChangeHealth(0);
    RunSeconds(6.95);
    EXPECT_FALSE(boss.CutsceneStuff->activeSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(boss.CutsceneStuff->activeSelf());
    EXPECT_FALSE(ask->activeSelf());
}

TEST_F(Ending, APlayerDeadWithinSevenSecondsGetsNoEnding) {
    Boss& boss = Defeated();
    RunSeconds(3);
    motor->isImmortal = false;
    HealthOf(*player).ChangeHealth(0);
    // Ends 13 s after the boss's death, well past the seven-second mark at which the ending would
    // have begun.
    RunSeconds(10);
    EXPECT_FALSE(boss.CutsceneStuff->activeSelf());
    EXPECT_FALSE(Prefs::HasKey("GameEnded"));
}

}  // namespace
}  // namespace boss_testing

/*
 * Walks a practice station through its whole course: prompt, panel, fade, fight in the arena, and
 * the return of the player. The fixture adds the station to a running level and stands the player
 * at it, facing it; the tests then press its buttons by calling its methods and let simulated time
 * pass. Most checks sit just before and just after a moment in that course, such as the fade's
 * midpoint or the end four seconds after the fighter's death. The static
 * FightPracticeManager::isTrainingMode tells whether a practice is running and outlives the
 * station object.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "enemies/FightPracticeManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"
#include "scenes/levels/LevelContent.h"

using enemy_testing::EnemyTest;
using engine::Vector3;

namespace {

class Practice : public EnemyTest {
protected:
    FightPracticeManager* station = nullptr;
    Vector3 standing;

    void SetUp() override {
        // The level comes first, because the station is built into the active scene and the player
        // has to exist before it is placed.
        EnterLevel();
        // The fight's level is the first one without its content: the station is placed as the level places it.
        engine->Build([this] { AddPracticeStation(engine->activeScene()); });
        // A kinematic body is not moved by gravity or contacts, so the player stays where it is
        // put and positions can be compared to within 1e-4.
        player->GetComponent<engine::Rigidbody>()->isKinematic = true;
        station = engine->Find("FightPracticeManager")->GetComponent<FightPracticeManager>();
        // At the station, facing it.
        standing = station->transform().position() + Vector3{1, 0, -1};
        // The player stands at {1, 0, -1} from the station, so the way back is {-1, 0, 1}, which
        // is a yaw of -45 degrees.
        PlacePlayer(standing, -45);
        Frames(3);
    }
    bool PromptShown() const { return station->Canvas->activeSelf(); }
    // Looks the fighter up by the name of its instantiated prefab and gives null while there is
    // none, so tests can also use it to check that the arena is empty.
    EnemyAI* Fighter() const {
        engine::GameObject* enemy = engine->Find("PracticeEnemy(Clone)");
        return enemy ? enemy->GetComponent<EnemyAI>() : nullptr;
    }
    // From the panel to the arena: the fade's first half has passed.
    void Start() {
        station->OnInteractButtonClick();
        station->StartPracticeFight();
        // The fighter appears between 0.45 and 0.55 s after the start, so 0.6 s is past the moment
        // the fade hides.
        RunSeconds(0.6);
    }
    // With no ad manager in the scene, a request for an ad leaves this line in the log, so the
    // number of lines is the number of requests.
    int Interstitials(const engine::LogCapture& log) const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.find("InterstitialAdsManagerScript is missing") != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(Practice, ThePromptShowsOnlyAtTheStationFacingItUndetectedAndFree) {
    EXPECT_TRUE(station->PlayerIsInRange);
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(station->InteractButton->activeSelf());
    struct Case {
        const char* name;
        std::function<void()> spoil, restore;
    };
    engine::Animator* a = animator;
    // A case spoils one condition alone and then restores it, so a hidden prompt can be put down
    // to that condition and the next case starts from a shown prompt. A yaw of 135 is -45 turned
    // by 180 degrees, the player's back to the station.
    const Case cases[] = {
        {"detected", [] { PlayerDetectSystem::isDetected = true; }, [] { PlayerDetectSystem::isDetected = false; }},
        {"facing away", [this] { PlacePlayer(standing, 135); }, [this] { PlacePlayer(standing, -45); }},
        {"out of range", [this] { PlacePlayer(standing + Vector3{6, 0, 0}, -45); }, [this] { PlacePlayer(standing, -45); }},
        {"in a custom action", [a] { a->Play("SwordFinisherMove"); }, [a] { a->Play("Idle"); }},
        {"dead", [this] { playerHealth->ChangeHealth(0); }, [this] { playerHealth->ResetHealth(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        // The prompt is refreshed by the station's own frame step, so a few frames must pass
        // before it is read.
        Frames(4);
        EXPECT_FALSE(PromptShown());
        c.restore();
        Frames(4);
        EXPECT_TRUE(PromptShown());
    }
}

TEST_F(Practice, TheInteractButtonOpensThePanelAndCancelGoesBack) {
    station->OnInteractButtonClick();
    EXPECT_TRUE(station->PracticePanel->activeSelf());
    EXPECT_FALSE(station->InteractButton->activeSelf());
    // The frames give the station the chance to take the click back or show the button again,
    // which it must not do while the panel is open.
    Frames(4);
    EXPECT_TRUE(station->InteractButtonClicked);
    station->CancelPracticeFight();
    EXPECT_FALSE(FightPracticeManager::isTrainingMode);
    EXPECT_FALSE(station->PracticePanel->activeSelf());
    EXPECT_FALSE(station->InteractButtonClicked);
    EXPECT_TRUE(station->InteractButton->activeSelf());
}

TEST_F(Practice, AFightStartsBehindTheFadeInTheArena) {
    station->OnInteractButtonClick();
    station->StartPracticeFight();
    EXPECT_TRUE(FightPracticeManager::isTrainingMode);
    EXPECT_TRUE(station->FadeInFadeOutImage->gameObject().activeSelf());
    // The two waits bracket the fade's midpoint: nothing at 0.45 s, the fighter at 0.55 s.
    // Spawning earlier would let the player see it appear.
    RunSeconds(0.45);
    EXPECT_EQ(Fighter(), nullptr);
    RunSeconds(0.1);
    ASSERT_NE(Fighter(), nullptr);
    EXPECT_EQ(Fighter()->enemyType, EnemyAI::EnemyType::Normal);
    EXPECT_EQ(PreferencesOf(*Fighter()).Level, 10);
    EXPECT_LT(Distance(*player->GetComponent<PlayerEvents>(), station->PlayerPositionInBattle->position()), 1e-4f);
    EXPECT_NEAR(Distance(*Fighter(), station->PlayerPositionInBattle->position()), 5, 1e-3f);
    EXPECT_FLOAT_EQ(motor->healthRecovery, 5);
    EXPECT_TRUE(station->BlockedPath->activeSelf());
    EXPECT_FALSE(station->VFX->activeSelf());
    // Brings the clock to 1.15 s, past the whole fade, so its image must be off again.
    RunSeconds(0.6);
    EXPECT_FALSE(station->FadeInFadeOutImage->gameObject().activeSelf());
    // The fighter finds the player.
    EXPECT_GT(SecondsUntilFound(*Fighter(), 2), -1);
}

TEST_F(Practice, ItEndsFourSecondsAfterTheFightersDeathOnceAndBringsThePlayerBack) {
    engine::LogCapture log;
    Start();
    EnemyAI* fighter = Fighter();
    ASSERT_NE(fighter, nullptr);
    RunSeconds(1);
    HealthOf(*fighter).ChangeHealth(0);
    // Stops 0.1 s before the death would end the practice, so the exit that follows arrives while
    // that end is still pending.
    RunSeconds(3.9);
    EXPECT_TRUE(FightPracticeManager::isTrainingMode);
    // An exit within the 4 s ends the practice; the pending end then does nothing more.
    station->ExitPracticeSession();
    EXPECT_FALSE(FightPracticeManager::isTrainingMode);
    RunSeconds(3);
    EXPECT_EQ(Fighter(), nullptr);
    EXPECT_LT(Distance(*player->GetComponent<PlayerEvents>(), standing), 1e-4f);
    // The player must also face the station again, or the prompt would stay hidden on its return.
    EXPECT_LT(Vector3::Angle(player->transform().forward(), station->transform().position() - standing), 0.01f);
    EXPECT_FLOAT_EQ(motor->healthRecovery, 0);
    EXPECT_FALSE(station->BlockedPath->activeSelf());
    EXPECT_TRUE(station->InteractButton->activeSelf());
    EXPECT_FALSE(station->InteractButtonClicked);
    // If the pending end had run as well as the exit, there would be a second ad request here.
    EXPECT_EQ(Interstitials(log), 1);

    // Without an exit the death ends it after 4 s.
    Start();
    HealthOf(*Fighter()).ChangeHealth(0);
    RunSeconds(3.95);
    EXPECT_TRUE(FightPracticeManager::isTrainingMode);
    RunSeconds(0.1);
    EXPECT_FALSE(FightPracticeManager::isTrainingMode);
    RunSeconds(3);
    // The same log covers both practices, so the second one raises the count from 1 to 2.
    EXPECT_EQ(Interstitials(log), 2);
}

TEST_F(Practice, AnEarlyExitPutsTheLivingFighterToRestBeforeItGoes) {
    Start();
    EnemyAI* fighter = Fighter();
    ASSERT_GT(SecondsUntilFound(*fighter, 2), -1);
    EXPECT_TRUE(PlayerDetectSystem::isDetected);
    station->ExitPracticeSession();
    // Past the midpoint of the exit's fade. Detection has to be released by the fighter before it
    // is removed, or the player would stay detected by nobody.
    RunSeconds(0.6);
    EXPECT_FALSE(PlayerDetectSystem::isDetected);
    Frames(2);
    EXPECT_EQ(Fighter(), nullptr);
    // A second exit does nothing.
    engine::LogCapture log;
    station->ExitPracticeSession();
    RunSeconds(3);
    // The log was opened after the first exit, whose ad request comes only later, so 1 is that
    // request. A second exit that took effect would make it 2.
    EXPECT_EQ(Interstitials(log), 1);
}

TEST_F(Practice, AStationGoneDuringItsPracticeEndsTheTrainingMode) {
    Start();
    // The flag is static and would stay set after its station is gone, so the station has to clear
    // it as it is destroyed.
    engine::Destroy(&station->gameObject());
    Frames(1);
    EXPECT_FALSE(FightPracticeManager::isTrainingMode);
}

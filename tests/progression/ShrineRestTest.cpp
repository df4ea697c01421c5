#include <gtest/gtest.h>

#include "enemies/EnableEnemiesNearPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/device/Memory.h"
#include "player/HUDController.h"
#include "tests/progression/ShrineFixture.h"

using shrine_testing::Prefs;

namespace {

class ShrineRest : public shrine_testing::ShrineTest {
protected:
    void OpenRestPage(int ki) {
        Prefs::SetInt("Ki", ki);
        EnterAtCheckpoint();
        OpenMenu();
        OpenTab("RestButton");
    }
};

// What a rest's handler sees: the keys written, the player not yet healed.
struct Recorder : engine::Component {
    int checkpoint = -1;
    int comingBack = -1;
    float health = -1;
    int raised = 0;
    engine::Motor* motor = nullptr;
    void OnRest(Shrine&) {
        checkpoint = Prefs::GetInt("CreekGardenCurrentShrineIndex", -1);
        comingBack = Prefs::GetInt("CreekGardenComingBackFromNextLevel", -1);
        health = motor->currentHealth();
        ++raised;
    }
};

}  // namespace

TEST_F(ShrineRest, TheKiPaysForItAtTheCostAndNotOneBelow) {
    OpenRestPage(9);
    EXPECT_EQ(TextOf("ShrineCurrentKiText"), "9");
    EXPECT_EQ(ColourOf("ShrineCurrentKiText"), Shrine::kRed);
    EXPECT_EQ(TextOf("KiRequiredForRestingInButtonText"), "-10");
    Prefs::SetInt("CreekGardenCurrentShrineIndex", 7);
    const int errors = Plays("ErrorSFX");
    int raised = 0;
    Shrine::OnReset.Add(shrine, std::function<void(Shrine&)>([&](Shrine&) { ++raised; }));
    const int releases = engine::Memory::fullReleaseRequests();
    ASSERT_TRUE(Tap("RestPanelRestButton"));
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_EQ(engine::Memory::fullReleaseRequests(), releases);
    EXPECT_EQ(Key("Ki"), 9);
    EXPECT_EQ(Key("CreekGardenCurrentShrineIndex"), 7) << "a refused rest makes no checkpoint";
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(shrine->CurrentKiGlow->GetCurrentAnimatorStateInfo(0).name(), Shrine::kEnableAndFadeOutOnce);

    Prefs::SetInt("Ki", 10);
    ASSERT_TRUE(Tap("RestPanelRestButton"));
    EXPECT_EQ(Key("Ki"), 0);
    EXPECT_EQ(Key("CreekGardenCurrentShrineIndex"), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(TextOf("ShrineCurrentKiText"), "0");
    EXPECT_EQ(engine::Memory::fullReleaseRequests(), releases + 1) << "under the rest's fade";
}

TEST_F(ShrineRest, ItsEventSeesTheKeysBeforeThePlayerIsHealedAndTheEnemiesComeBackASecondLater) {
    Prefs::SetInt("Ki", 50);
    Prefs::SetInt("CreekGardenComingBackFromNextLevel", 0);
    Prefs::SetInt("LifeElixirStorage", 4);
    Prefs::SetInt("LifeElixirQuantity", 3);
    EnterAtCheckpoint();
    motor->ChangeHealth(40);
    Recorder& recorder = *Object("Recorder").AddComponent<Recorder>();
    recorder.motor = motor;
    Shrine::OnReset.Add(&recorder, &Recorder::OnRest);
    auto* enemies = player->GetComponent<EnableEnemiesNearPlayer>();
    ASSERT_NE(enemies, nullptr);

    shrine->Rest();
    EXPECT_EQ(recorder.raised, 1);
    EXPECT_EQ(recorder.checkpoint, 1);
    EXPECT_EQ(recorder.comingBack, 0);
    EXPECT_LT(recorder.health, float(motor->maxHealth()));
    EXPECT_FLOAT_EQ(motor->currentHealth(), float(motor->maxHealth()));
    // The satchel holds 5 on Normal: two come out of the storage.
    EXPECT_EQ(Key("LifeElixirQuantity"), 5);
    EXPECT_EQ(Key("LifeElixirStorage"), 2);

    EXPECT_TRUE(enemies->IsInvoking("ResetEnemies"));
    RunSeconds(0.98);
    EXPECT_TRUE(enemies->IsInvoking("ResetEnemies"));
    RunSeconds(0.04);
    EXPECT_FALSE(enemies->IsInvoking("ResetEnemies"));
    Shrine::OnReset.Remove(&recorder, &Recorder::OnRest);
}

TEST_F(ShrineRest, TheCreekGardenKeeperAsksForOneRestWhileHisQuestRuns) {
    struct Case {
        int lock, heard, rested;
        int restedAfter;
    };
    const Case cases[] = {{0, 1, 0, 1}, {1, 1, 0, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lock << c.heard);
        Prefs::SetInt("Ki", 50);
        Prefs::SetInt("CreekGardenGate5Lock", c.lock);
        Prefs::SetInt("CreekGardenGate5DialoguesDone", c.heard);
        Prefs::SetInt("PlayerHasRestedCreekGardenGate5", c.rested);
        Prefs::SetString("CurrentQuestGateName", "CreekGardenGate5");
        EnterAtCheckpoint();
        shrine->Rest();
        EXPECT_EQ(Key("PlayerHasRestedCreekGardenGate5"), c.restedAfter);
        if (c.restedAfter) {
            EXPECT_TRUE(HUDController::instance->hasPlayerRested) << "the objective is refreshed";
        }
    }
}

TEST_F(ShrineRest, InTheMainMenuItRefillsTheStoredItemsWithoutAPlayer) {
    Prefs::SetInt("Ki", 30);
    Prefs::SetInt("SatchelCapacity", 5);
    Prefs::SetInt("ManaElixirStorage", 9);
    Prefs::SetInt("ManaElixirQuantity", 1);
    EnterMainMenu();
    int raised = 0;
    Shrine::OnReset.Add(shrine, std::function<void(Shrine&)>([&](Shrine&) { ++raised; }));
    shrine->Rest();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Key("MainMenuCurrentShrineIndex", -1), 0);
    EXPECT_EQ(Key("ManaElixirQuantity"), 5);
    EXPECT_EQ(Key("ManaElixirStorage"), 5);
    EXPECT_EQ(Key("Ki"), 20) << "through the main menu's Ki bar";
}

TEST_F(ShrineRest, TheFadeRisesAndFallsInHalfASecondEach) {
    Prefs::SetInt("Ki", 50);
    EnterAtCheckpoint();
    shrine->Rest();
    engine::Image& fade = *shrine->FadeInFadeOutImage;
    EXPECT_TRUE(fade.gameObject().activeInHierarchy());
    RunSeconds(0.25);
    EXPECT_NEAR(fade.alpha(), 0.5f, 0.05f);
    RunSeconds(0.25);
    EXPECT_GT(fade.alpha(), 0.95f);
    RunSeconds(0.4);
    EXPECT_TRUE(fade.gameObject().activeInHierarchy());
    EXPECT_LT(fade.alpha(), 0.25f);
    RunSeconds(0.2);
    EXPECT_FALSE(fade.gameObject().activeInHierarchy());
}

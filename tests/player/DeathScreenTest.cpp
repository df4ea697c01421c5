/*
 * Plays through the player's death in a level: the free, ad and paid revives, giving up with its
 * penalty, and the marker that hands the loss back. A test writes its preferences, enters the
 * level, lets the player die, taps the HUD's buttons and then reads panels and stored keys. Those
 * keys carry the state from one death or scene to the next, so they have to be written before the
 * step that reads them. StartAds installs scripted ad services; in tests that skip it, a used free
 * revive leads to the paid one. Marker builds on the same fixture, starting with a loss already
 * stored.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/ChingsAndDivineChings.h"
#include "app/DisableOnLowEndDevices.h"
#include "app/GameServices.h"
#include "app/SDKInitialization.h"
#include "app/UramiAndShinju.h"
#include "app/services/RewardAdsManagerScript.h"
#include "platform/controller/MeleeInput.h"
#include "platform/effects/Camera.h"
#include "platform/services/ServiceOptions.h"
#include "platform/services/Services.h"
#include "player/DeathScreen.h"
#include "player/LevelHudFixture.h"
#include "player/LoseUramiAndChingsOnDeath.h"
#include "player/LostUramiAndChings.h"

using engine::Prefs;
using hud_testing::LevelHudTest;

namespace {

class Death : public LevelHudTest {
protected:
    // The services are uninstalled before their workers are joined, and the null check covers
    // tests that never call StartAds. The engine belongs to the base fixture, so it is still alive
    // while this body runs and while the services are freed after it.
    ~Death() override {
        UninstallGameServices();
        if (services) services->JoinWorkers();
    }

    // The ads object of the start scene, on scripted services: online, its mediation started.
    void StartAds(bool ready, bool rewardGranted = true) {
        // The two parameters vary separately: ready decides whether an ad can be shown at all,
        // rewardGranted whether a shown ad ends in a reward.
        engine::ServiceOptions options;
        options.network = true;
        options.mediation = engine::MediationStart::Ok;
        options.adsReady = ready;
        options.rewardGranted = rewardGranted;
        services = std::make_unique<engine::Services>(engine->mainThread(), engine->clock(), engine::ScriptsFor(options));
        // The callback keeps a plain pointer, which holds because the base fixture's engine
        // outlives the services declared in this class.
        engine::Engine* e = engine.get();
        services->SetApplicationPause([e](bool paused) { e->SetApplicationPaused(paused); });
        InstallGameServices(*services);
        auto& object = Object("AdsScript");
        // The object stays inactive while the two components are linked to each other, so that
        // activation finds both references set.
        object.SetActive(false);
        auto* sdk = object.AddComponent<SDKInitialization>();
        auto* rewarded = object.AddComponent<RewardAdsManagerScript>();
        sdk->rewardsAdsManagerScript = rewarded;
        rewarded->sdkInitialization = sdk;
        object.SetActive(true);
        Frames(5);
    }
    void EnterLevel() {
        Enter();
        // The flag is static, so it is set after every load, whatever value was left in it.
        DisableOnLowEndDevices::isLowEndDevice = false;
        screen = hud->deathScreen.get();
        ASSERT_NE(screen, nullptr);
    }
    // Dies and waits for the death screen to fade in and take taps.
    void DieAndWaitForTheScreen() {
        // One hit of the full maximum health is enough at any current health.
        Hit(*player, float(player->maxHealth()));
        RunScaledSeconds(5.2);
        ASSERT_TRUE(Shown("deathPanel"));
        ASSERT_FALSE(Shown("BlockAllInteractionPanel"));
    }
    // A missing key reads as -1, which tells a counter never written from a stored 0. Tests that
    // accept either call Key without a default instead.
    static int Stored(std::string_view key) { return Key(key, -1); }

    std::unique_ptr<engine::Services> services;
    DeathScreen* screen = nullptr;
};

TEST_F(Death, TheModeIsChosenAtEachAppearance) {
    EnterLevel();
    StartAds(true);
    struct Case {
        const char* name;
        bool storeCount;
        int freeUsed;
        bool adReady;
        const char* count;
        bool adIcon, coinsIcon;
    };
    // The free revive goes before the ad: the first row has an ad ready and still shows "x 1".
    // Once it is used, a single space stands for the ad mode and an empty text for the paid one,
    // so later tests compare these strings exactly to learn which mode they are in.
    const Case cases[] = {
        {"first death of a save", false, 0, true, "x 1", false, false},
        {"the free revive unused", true, 0, false, "x 1", false, false},
        // A negative count reads as 0: one free revive, not several.
        {"a negative count", true, -3, true, "x 1", false, false},
        {"an ad ready", true, 1, true, " ", true, false},
        {"no ad ready", true, 1, false, "", false, true},
    };
    auto* rewarded = RewardAdsManagerScript::Instance.get();
    for (const Case& c : cases) {
        if (c.storeCount)
            Prefs::SetInt(DeathScreen::kFreeReviveCount, c.freeUsed);
        else
            Prefs::DeleteKey(DeathScreen::kFreeReviveCount);
        // Set directly on the manager, since the mode follows this flag; the scripted services
        // have an ad ready throughout.
        rewarded->isAdReadyMine = c.adReady;
        // The mode is chosen when the panel becomes active, so the loop has to hide it again for
        // the next case to count as a new appearance.
        hud->deathPanel->SetActive(true);
        EXPECT_EQ(TextOf("ReviewCountText"), c.count) << c.name;
        EXPECT_EQ(Shown("AdIcon"), c.adIcon) << c.name;
        EXPECT_EQ(Shown("CoinsIcon"), c.coinsIcon) << c.name;
        hud->deathPanel->SetActive(false);
    }
}

TEST_F(Death, TheFreeReviveRevivesOnceAndCountsIt) {
    EnterLevel();
    DieAndWaitForTheScreen();
    ASSERT_TRUE(Tap("ReviveButton"));
    EXPECT_FALSE(Shown("deathPanel"));
    EXPECT_EQ(player->currentHealth(), float(player->maxHealth()));
    EXPECT_TRUE(Shown("MobileControls"));
    // A free revive raises two counters: its own, which ends the offer, and the total of all
    // revives.
    EXPECT_EQ(Stored(DeathScreen::kFreeReviveCount), 1);
    EXPECT_EQ(Stored(DeathScreen::kReviveCount), 1);
    // The tap that revived does not attack: the weak attack is blocked for 0.1 s.
    auto* input = player->GetComponent<engine::MeleeInput>();
    EXPECT_TRUE(input->DontTriggerWeakAttack);
    RunScaledSeconds(0.15);
    EXPECT_FALSE(input->DontTriggerWeakAttack);

    // The next death offers no free revive: without an ad, Chings.
    DieAndWaitForTheScreen();
    EXPECT_EQ(TextOf("ReviewCountText"), "");
    EXPECT_TRUE(Shown("CoinsIcon"));
}

TEST_F(Death, APaidReviveTakesTheCostOrSaysThereIsNotEnough) {
    // With the free revive used and no ad services started, the screen can offer only the paid
    // revive.
    Prefs::SetInt(DeathScreen::kFreeReviveCount, 1);
    // One short of the cost. The second attempt starts from 150 and ends at 50, so a revive costs
    // 100.
    Prefs::SetInt(ChingsAndDivineChings::kChings, 99);
    EnterLevel();
    DieAndWaitForTheScreen();
    ASSERT_TRUE(Tap("ReviveButton"));
    EXPECT_TRUE(Shown("deathPanel")) << "the screen stays";
    EXPECT_EQ(TextOf("Message"), "Not enough chings");
    EXPECT_EQ(Stored(ChingsAndDivineChings::kChings), 99);

    // Written while the screen is already up: the balance is checked at the tap and not when the
    // screen appears.
    Prefs::SetInt(ChingsAndDivineChings::kChings, 150);
    ASSERT_TRUE(Tap("ReviveButton"));
    EXPECT_FALSE(Shown("deathPanel"));
    EXPECT_EQ(Stored(ChingsAndDivineChings::kChings), 50);
    EXPECT_FALSE(player->isDead());
    EXPECT_EQ(Stored(DeathScreen::kFreeReviveCount), 1);
}

TEST_F(Death, AnAdReviveWhenTheAdRewards) {
    Prefs::SetInt(DeathScreen::kFreeReviveCount, 1);
    EnterLevel();
    StartAds(true);
    DieAndWaitForTheScreen();
    ASSERT_EQ(TextOf("ReviewCountText"), " ");
    ASSERT_TRUE(Tap("ReviveButton"));
    // Leaves the scripted ad some frames to open, end and deliver its reward.
    Frames(10);
    EXPECT_FALSE(Shown("deathPanel"));
    EXPECT_FALSE(player->isDead());
    EXPECT_EQ(Stored(DeathScreen::kAdReviveCount), 1);
    EXPECT_EQ(Stored(DeathScreen::kReviveCount), 1);
}

TEST_F(Death, AClosedAdRevivesNothing) {
    Prefs::SetInt(DeathScreen::kFreeReviveCount, 1);
    EnterLevel();
    // An ad is there and opens, but it ends without a reward.
    StartAds(true, false);
    DieAndWaitForTheScreen();
    ASSERT_TRUE(Tap("ReviveButton"));
    Frames(10);
    EXPECT_TRUE(Shown("deathPanel"));
    EXPECT_TRUE(player->isDead());
    EXPECT_EQ(Key(DeathScreen::kAdReviveCount), 0);
}

TEST_F(Death, AnAdNotThereAfterAllShowsTheToastAndTheScreenStays) {
    Prefs::SetInt(DeathScreen::kFreeReviveCount, 1);
    EnterLevel();
    StartAds(false);
    // The manager still believes an ad is loaded when the screen appears.
    RewardAdsManagerScript::Instance->isAdReadyMine = true;
    DieAndWaitForTheScreen();
    // Confirms that the ad mode was chosen, so that the tap really asks for an ad and does not
    // fall into the paid revive.
    ASSERT_EQ(TextOf("ReviewCountText"), " ");
    ASSERT_TRUE(Tap("ReviveButton"));
    Frames(2);
    EXPECT_TRUE(Shown("deathPanel"));
    EXPECT_EQ(TextOf("Message"), RewardAdsManagerScript::kAdNotAvailable);
    EXPECT_EQ(Key(DeathScreen::kAdReviveCount), 0);
}

TEST_F(Death, ARewardAfterTheScreenHasGoneRevivesNothing) {
    Prefs::SetInt(DeathScreen::kFreeReviveCount, 1);
    Prefs::SetInt(ChingsAndDivineChings::kChings, 500);
    EnterLevel();
    DieAndWaitForTheScreen();
    ASSERT_TRUE(Tap("ReviveButton"));  // paid: no ad manager here
    ASSERT_FALSE(Shown("deathPanel"));
    // Taken after the paid revive, which has already been counted, so that only a change made by
    // the late reward would show.
    const int revives = Stored(DeathScreen::kReviveCount);
    // Calls the reward's handler directly, as an ad ending late would. The panel is gone and the
    // player alive, so neither counter may move.
    screen->ReviveForAd();
    EXPECT_EQ(Stored(DeathScreen::kReviveCount), revives);
    EXPECT_EQ(Key(DeathScreen::kAdReviveCount), 0);
}

TEST_F(Death, GivingUpWithOneAndOneDiesAtOnceAndPlacesNoMarker) {
    // Halves are rounded down, so 1 of each gives a loss of 0. With nothing to lose, the tap on
    // the die button skips the penalty panel.
    Prefs::SetInt(UramiAndShinju::kUrami, 1);
    Prefs::SetInt(ChingsAndDivineChings::kChings, 1);
    // An amount still waiting from an earlier death.
    Prefs::SetInt(LoseUramiAndChingsOnDeath::kLostUrami, 40);
    EnterLevel();
    DieAndWaitForTheScreen();
    ASSERT_TRUE(Tap("DieButton"));
    EXPECT_FALSE(Shown("DeathPaneltyPanel"));
    // Stored would give -1 for a missing key, so the 0 shows that giving up writes the counter
    // back.
    EXPECT_EQ(Stored(DeathScreen::kReviveCount), 0);
    // Half of 1 is 0: the waiting amount is gone, and nothing is flagged to be taken.
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUrami), 0);
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostChings), 0);
    EXPECT_FALSE(Prefs::HasKey(LoseUramiAndChingsOnDeath::kLostUramiAvailable));
    EXPECT_FALSE(Prefs::HasKey(LoseUramiAndChingsOnDeath::kLostChingsAvailable));
    ASSERT_TRUE(RunUntilScene(LoadLevel::kLoadingScreenScene, 6)) << "the level reloads";
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "CreekGarden");
}

TEST_F(Death, GivingUpThroughThePenaltyPanelLeavesHalfAtTheMarker) {
    // An odd amount shows the rounding: the loss is 500 and 501 stay in the wallet.
    Prefs::SetInt(UramiAndShinju::kUrami, 1001);
    Prefs::SetInt(ChingsAndDivineChings::kChings, 300);
    EnterLevel();
    player->transform().SetPosition({3, 0, 4});
    DieAndWaitForTheScreen();
    ASSERT_TRUE(Tap("DieButton"));
    ASSERT_TRUE(Shown("DeathPaneltyPanel"));
    EXPECT_EQ(TextOf("OriginalUramiText"), "1001");
    EXPECT_EQ(TextOf("LostUramiText"), "-500");
    EXPECT_EQ(TextOf("OriginalChingsText"), "300");
    EXPECT_EQ(TextOf("LostChingsText"), "-150");
    // Going back closes the panel without dying, so the die button can be tapped again.
    ASSERT_TRUE(Tap("DeathPenaltyBackButton"));
    EXPECT_FALSE(Shown("DeathPaneltyPanel"));
    ASSERT_TRUE(Tap("DieButton"));
    ASSERT_TRUE(Tap("DeathPenaltyAcceptButton"));
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUrami), 500);
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostChings), 150);
    // The flag marks a loss that is recorded but not yet taken from the wallet. The next scene
    // deducts it and sets the flag to 0, which keeps the same loss from being taken again.
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUramiAvailable), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(LoseUramiAndChingsOnDeath::kPlayerDeathPositionX), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(LoseUramiAndChingsOnDeath::kPlayerDeathPositionZ), 4);
    EXPECT_EQ(Stored(UramiAndShinju::kUrami), 1001) << "the wallet pays at the next scene";

    // The next scene with a player takes the loss and places the marker where the player fell.
    EnterLevel();
    RunScaledSeconds(1.1);
    EXPECT_EQ(Stored(UramiAndShinju::kUrami), 501);
    EXPECT_EQ(Stored(ChingsAndDivineChings::kChings), 150);
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUramiAvailable), 0);
    // The marker is looked for after a second wait, since the deduction is checked first and the
    // marker may follow it.
    RunScaledSeconds(1.1);
    engine::GameObject* marker = engine->Find("LostUramiAndChingsVFX(Clone)");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(engine::Vector3::Distance(marker->transform().position(), {3, 0, 4}), 0, 1e-4);
    // The deduction leaves the lost amount stored, because that is what the marker gives back.
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUrami), 500);

    // Dying for good again with 0 Chings: the Chings still waiting stay, now at the new place.
    Prefs::SetInt(ChingsAndDivineChings::kChings, 0);
    player->transform().SetPosition({-2, 0, 1});
    DieAndWaitForTheScreen();
    // Calls the end of the penalty flow directly, without the button and the panel.
    screen->Die();
    // A wallet of 0 leaves the waiting amount alone. A wallet of 1 behaves differently: its half,
    // 0, overwrites the waiting amount, as the test with one and one shows for Urami.
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostChings), 150);
    // Half of the remaining 501, rounded down. It replaces the 500 still waiting at the old marker
    // and is not added to it.
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUrami), 250);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(LoseUramiAndChingsOnDeath::kPlayerDeathPositionX), -2);
}

TEST_F(Death, QuittingWhileDeadRecordsTheLoss) {
    Prefs::SetInt(UramiAndShinju::kUrami, 400);
    Prefs::SetInt(DeathScreen::kAdReviveCount, 2);
    EnterLevel();
    DieAndWaitForTheScreen();
    // Leaving the game with the death screen up counts as giving up: half of 400 is recorded and
    // the revive counters return to 0.
    engine->Quit();
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUrami), 200);
    EXPECT_EQ(Stored(DeathScreen::kReviveCount), 0);
    EXPECT_EQ(Stored(DeathScreen::kAdReviveCount), 0);
}

TEST_F(Death, AStoredAmountOfTheWrongTypeWarnsAndCountsAsZero) {
    // The capture has to exist before the level loads and the screen reads the key, or the warning
    // would be missed.
    engine::LogCapture log;
    Prefs::SetString(DeathScreen::kFreeReviveCount, "once");
    EnterLevel();
    DieAndWaitForTheScreen();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"FreeReviveCount\" once is not a whole number"));
    // Read as 0, the count means that the free revive is still unused.
    EXPECT_EQ(TextOf("ReviewCountText"), "x 1");
}

// The marker's button shows within 2 m while the player faces it within 90 degrees.
class Marker : public Death {
protected:
    void SetUp() override {
        // Only the amounts and the position are stored, without the flags for a pending deduction.
        // The marker is placed all the same, and the wallet stays at 100 and 100 until the button
        // is used.
        Prefs::SetInt(LoseUramiAndChingsOnDeath::kLostUrami, 80);
        Prefs::SetInt(LoseUramiAndChingsOnDeath::kLostChings, 30);
        Prefs::SetFloat(LoseUramiAndChingsOnDeath::kPlayerDeathPositionX, 0);
        Prefs::SetFloat(LoseUramiAndChingsOnDeath::kPlayerDeathPositionZ, 10);
        Prefs::SetInt(UramiAndShinju::kUrami, 100);
        Prefs::SetInt(ChingsAndDivineChings::kChings, 100);
        EnterLevel();
        DisableOnLowEndDevices::isLowEndDevice = false;
        // Covers the two waits of 1.1 s that the penalty test needs before it finds the marker.
        RunScaledSeconds(2.2);
        marker = engine->Find("LostUramiAndChingsVFX(Clone)");
        ASSERT_NE(marker, nullptr);
    }
    // The player at (x, 0, z) facing along the yaw in degrees (0: toward +z).
    bool ButtonAt(float x, float z, float yaw) {
        player->transform().SetPositionAndRotation({x, 0, z}, engine::Quaternion::Euler(0, yaw, 0));
        Frames(2);
        return Shown("RetrieveButton");
    }
    engine::GameObject* marker = nullptr;
};

TEST_F(Marker, ShowsWithinTwoMetresAndNinetyDegrees) {
    struct Case {
        float x, z, yaw;
        bool shown;
    };
    // The marker is at z = 10. The rows at z = 8.5 are 1.5 m away, inside the distance limit, so
    // there the angle alone decides: 89 degrees shows the button and 91 does not.
    const Case cases[] = {
        {0, 8.05f, 0, true},     // 1.95 m, facing it
        {0, 7.95f, 0, false},    // 2.05 m
        {0, 8.5f, 180, false},   // behind the player
        {0, 8.5f, 89, true},
        {0, 8.5f, 91, false},
        {0, 10, 180, true},      // standing on it counts as facing it
    };
    for (const Case& c : cases) EXPECT_EQ(ButtonAt(c.x, c.z, c.yaw), c.shown) << c.x << " " << c.z << " " << c.yaw;
}

TEST_F(Marker, ItsButtonGivesTheAmountsBackAndShowsTheBanner) {
    ASSERT_TRUE(ButtonAt(0, 9, 0));
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(Tap("RetrieveButton"));
    // The stored amounts drop to 0 with the tap, before the wallet is checked after the wait, so
    // nothing is left for the marker to give a second time.
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostUrami), 0);
    EXPECT_EQ(Stored(LoseUramiAndChingsOnDeath::kLostChings), 0);
    RunScaledSeconds(2.5);
    // The wallet held 100 of each: 100 + 80 and 100 + 30.
    EXPECT_EQ(Stored(UramiAndShinju::kUrami), 180);
    EXPECT_EQ(Stored(ChingsAndDivineChings::kChings), 130);
    EXPECT_EQ(engine->Find("LostUramiAndChingsVFX(Clone)"), nullptr);
    // The level's own title card may still be up beside the banner.
    engine::GameObject* banner = engine->Find("TitleCanvas(Clone)");
    ASSERT_NE(banner, nullptr);
    engine::Transform* title = banner->transform().Find("titleText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->gameObject().GetComponent<engine::Text>()->text, "Lost Items Retrieved");
}

}  // namespace

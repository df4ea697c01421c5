/*
 * Drives the smith and his shop menu through the SmithyTest fixture: when the prompt appears, how
 * opening and leaving the menu change the player, the HUD and the menu's opacity, and what the
 * tabs, the hammer and a newly made smith do. A test enters the smithy, lets frames run until the
 * state has settled, taps a button or calls its handler, and reads the result back from the scene.
 * Placing the player is left out where the prompt is not under test. Sound and memory counters run
 * on through a test, so they are compared with a value or checked after a single opening.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/device/Memory.h"
#include "progression/SmithyAnimationEvents.h"
#include "tests/progression/SmithyFixture.h"

namespace {

using smithy_testing::SmithyTest;

TEST_F(SmithyTest, ThePromptShowsAgainstTheSmithFacingHimUpToTheLimit) {
    EnterSmithy();
    const struct {
        float away;
        bool shown;
    } cases[] = {{0, true}, {60, true}, {89.5f, true}, {91, false}, {180, false}};
    // The limit lies between 89.5 and 91 degrees away from facing him. Range and facing are
    // separate conditions: at 180 degrees he is still in range and only the prompt goes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        PlaceAtSmith(c.away);
        Frames(3);
        EXPECT_TRUE(smith->PlayerIsInRange);
        EXPECT_EQ(PromptShown(), c.shown);
    }
    // Facing him from beyond his reach: no contact, no prompt.
    player->transform().SetPosition(smith->transform().position() + smith->transform().forward() * 3.f);
    Frames(3);
    EXPECT_FALSE(smith->PlayerIsInRange);
    EXPECT_FALSE(PromptShown());
}

TEST_F(SmithyTest, ABusyPlayerGetsNoPromptUntilTheActionEnds) {
    EnterSmithy();
    PlaceAtSmith();
    Frames(3);
    ASSERT_TRUE(PromptShown());
    motor->customAction = true;
    Frames(1);
    EXPECT_FALSE(PromptShown());
    motor->customAction = false;
    Frames(1);
    EXPECT_TRUE(PromptShown());
    // While the game stands still (the pause menu) the prompt would lie over the menu: it waits.
    engine->SetTimeScale(0);
    Frames(1);
    EXPECT_FALSE(PromptShown());
    engine->SetTimeScale(1);
    Frames(1);
    EXPECT_TRUE(PromptShown());
}

TEST_F(SmithyTest, OpeningStillsThePlayerHidesTheHudAndFadesTheMenuIn) {
    EnterSmithy();
    PlaceAtSmith(30);
    Frames(3);
    // The counter is static and may already hold requests from entering the smithy, so the test
    // looks for one more than this value.
    const int releases = engine::Memory::fullReleaseRequests();
    ASSERT_TRUE(Tap("SmithyInteractButton"));
    EXPECT_TRUE(smith->InteractButtonClicked);
    EXPECT_FALSE(Shown("SmithyInteractButton"));
    EXPECT_FALSE(Shown("NotificationBar"));
    EXPECT_FALSE(hud->transform().parent()->gameObject().activeSelf()) << "the gameplay HUD is hidden";
    EXPECT_FALSE(player->GetComponent<engine::MeleeInput>()->horizontalInput.enabled);
    EXPECT_EQ(engine::Memory::fullReleaseRequests(), releases + 1);
    EXPECT_EQ(Plays("OnSmithyShopOpenSound"), 1);
    // Turned to face him.
    const engine::Vector3 toSmith = smith->transform().position() - player->transform().position();
    // The height is taken out of the direction because the player turns about the upright axis
    // only; a smith standing higher or lower must not count as an angle.
    EXPECT_LT(engine::Vector3::Angle(player->transform().forward(), {toSmith.x, 0, toSmith.z}), 0.5f);
    EXPECT_EQ(TextOf("SmithyDescriptionText"), SmithyShop::kMenuDescription);

    // 0.5 s at 60 frames a second: the first value past 1 is not applied.
    RunSeconds(0.5);
    // The opacity climbs by 1/30 a frame. If rounding carries the last step past 1, the value
    // before it stays, 29/30 or about 0.967, which is why the bound is 0.96 and not 1.
    EXPECT_GT(MenuAlpha(), 0.96f);
    EXPECT_LE(MenuAlpha(), 1.f);
    EXPECT_TRUE(Shown("SmithyShopMenu"));
    for (const char* page : {"UpgradePanel", "TradePanel", "RepairPanel"}) EXPECT_FALSE(Shown(page)) << page;
}

TEST_F(SmithyTest, ExitFadesOutFirstAndTheNextOpeningShowsNoTab) {
    EnterSmithy();
    PlaceAtSmith();
    Frames(3);
    Open();
    ASSERT_TRUE(Tap("RepairButton"));
    EXPECT_TRUE(Shown("RepairPanel"));
    EXPECT_TRUE(Shown("RepairButtonSelectedImage"));
    ASSERT_TRUE(Tap("SmithyExitButton"));
    // Control and HUD come back with the tap itself, before the menu has faded.
    EXPECT_TRUE(player->GetComponent<engine::MeleeInput>()->horizontalInput.enabled);
    EXPECT_TRUE(hud->transform().parent()->gameObject().activeSelf());
    // The menu stays until its opacity passes below 0, and the prompt stays away until then.
    RunSeconds(0.4);
    EXPECT_TRUE(MenuShown());
    EXPECT_FALSE(Shown("SmithyInteractButton"));
    RunSeconds(0.2);
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(smith->InteractButtonClicked);
    Frames(2);
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(Shown("SmithyInteractButton"));

    // The repair tab was chosen before the exit, so a page or selection mark left over from the
    // first visit would show up here.
    Open();
    for (const char* page : {"UpgradePanel", "TradePanel", "RepairPanel", "UpgradeButtonSelectedImage",
                             "TradeButtonSelectedImage", "RepairButtonSelectedImage"})
        EXPECT_FALSE(Shown(page)) << page;
}

TEST_F(SmithyTest, ExitDuringTheFadeInStopsIt) {
    EnterSmithy();
    // The handler is called directly because the player was not placed at the smith, so there is
    // no prompt to rely on.
    smith->OnInteractButtonClick();
    RunSeconds(0.2);
    smith->OnExitButtonClicked();
    // Longer than a whole fade, so a fade-in still running beside the fade-out would have had time
    // to show the menu again.
    RunSeconds(0.6);
    EXPECT_FALSE(MenuShown()) << "the stopped fade-in does not bring the menu back";
    EXPECT_FALSE(smith->InteractButtonClicked);
}

TEST_F(SmithyTest, TheTabsShowTheirPageAndDescription) {
    EnterSmithy();
    Open();
    const struct {
        const char* tab;
        const char* page;
        std::string_view description;
    } tabs[] = {{"UpgradeButton", "UpgradePanel", SmithyShop::kUpgradeDescription},
                {"TradeButton", "TradePanel", SmithyShop::kTradeDescription},
                {"RepairButton", "RepairPanel", SmithyShop::kRepairDescription}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.tab);
        ASSERT_TRUE(Tap(tab.tab));
        for (const auto& other : tabs) {
            // The names are compared as pointers. That works because both sides come from the same
            // table: an entry equals itself, and the different names have different addresses.
            EXPECT_EQ(Shown(other.page), other.page == tab.page);
            EXPECT_EQ(Shown(std::string(other.tab) + "SelectedImage"), other.tab == tab.tab);
        }
        EXPECT_EQ(TextOf("SmithyDescriptionText"), tab.description);
    }
}

TEST_F(SmithyTest, TheSmithRestsWhileTheShopIsOpenAndHisHammerLightsTheForge) {
    EnterSmithy();
    auto* model = Find("SmithyModel").GetComponent<SmithyAnimationEvents>();
    ASSERT_NE(model, nullptr);
    PlaceAtSmith();
    Frames(3);
    ASSERT_TRUE(Tap("SmithyInteractButton"));
    EXPECT_TRUE(model->animator->GetBool("Idle"));
    RunSeconds(0.6);
    ASSERT_TRUE(Tap("SmithyExitButton"));
    EXPECT_FALSE(model->animator->GetBool("Idle"));

    // Which of the three clips plays is left to chance, so their plays are added up and the sum
    // must rise by exactly one.
    const auto hammers = [&] { return Plays("SmithyHammer1") + Plays("SmithyHammer2") + Plays("SmithyHammer3"); };
    const int before = hammers();
    const std::size_t draws = engine::Random::Default().ScriptedLeft();
    // One value is scripted as bait. The count stays at draws + 1 only if the spark takes its
    // random choice from somewhere else; a draw from the default source would use one up.
    engine::Random::Default().Script({0.5f});
    model->EnableSparkVFX();
    EXPECT_TRUE(model->SparkVFX->activeSelf());
    EXPECT_TRUE(model->Light->activeSelf());
    EXPECT_EQ(hammers(), before + 1) << "one of the hammer's clips";
    EXPECT_EQ(engine::Random::Default().ScriptedLeft(), draws + 1) << "the game's own source is not drawn from";
}

TEST_F(SmithyTest, TheSmithJoinsHisBlockOneSecondAfterCreationInPlace) {
    EnterSmithy();
    // A smith made anew in the level: his block is given, he moves under it a second later.
    auto& block = Object("SmithBlock");
    block.transform().SetPosition({3, 0, 3});
    auto& other = Object("OtherSmith");
    other.transform().SetPosition({-2, 0, 7});
    auto* shop = other.AddComponent<SmithyShop>();
    shop->Parent = &block.transform();
    // The waits end 0.9 s and 1.1 s after creation, on either side of the one-second delay.
    RunSeconds(0.9);
    EXPECT_EQ(other.transform().parent(), nullptr);
    RunSeconds(0.2);
    EXPECT_EQ(other.transform().parent(), &block.transform());
    // The block stands away from the origin to tell the two ways of joining apart: had the smith
    // kept his local position, he would land at (1, 0, 10) instead of staying at (-2, 0, 7).
    EXPECT_EQ(other.transform().position(), (engine::Vector3{-2, 0, 7}));
    // The button's point lies 1.5 above the smith and 0.7 along z from him, counted from his own
    // position and not from the block's.
    EXPECT_EQ(shop->PositionOfInteractButton, (engine::Vector3{-2, 1.5f, 7.7f}));
    EXPECT_FLOAT_EQ(shop->CheckDistance(), engine::Vector3::PlanarDistance(player->transform().position(), {-2, 0, 7}));
}

}  // namespace

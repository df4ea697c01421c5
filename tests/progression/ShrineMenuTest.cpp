/*
 * Walks the shrine's menu through its life in a running level: the prompt beside the shrine, the
 * bow, the fade-in, the tabs and the ways out. Most tests enter at the stored checkpoint, where
 * the prompt shows, and then tap, hit or wait for set times measured against Shrine::kBowSeconds
 * and the fades. Player lock, HUD, glow and menu group are checked together because opening and
 * closing switch them as one. The last test covers the main menu's shrine, which opens without a
 * bow.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/device/Memory.h"
#include "platform/effects/Effects.h"
#include "player/KiBar.h"
#include "player/KiRemainingFillCount.h"
#include "tests/progression/ShrineFixture.h"

using engine::Quaternion;
using engine::Vector3;
using shrine_testing::Prefs;

namespace {

class ShrineMenu : public shrine_testing::ShrineTest {
protected:
    bool PromptShown() { return Shown("ShrineButton"); }
    engine::CanvasGroup& MenuGroup() { return *shrine->ShrineMenu; }
    // Turns the player at its spot so that the shrine lies `degrees` to its side.
    void TurnAway(float degrees) {
        // The player turns on the spot and stays in range, so the angle alone decides the prompt.
        // Zero degrees faces the shrine straight on, because the extra yaw is applied after the
        // look rotation.
        const Vector3 toShrine = shrine->transform().position() - PlayerAt();
        player->transform().SetRotation(Quaternion::LookRotation(toShrine) * Quaternion::Euler(0, degrees, 0));
    }
};

}  // namespace

TEST_F(ShrineMenu, ThePromptShowsUpToNinetyDegreesAndHidesBeyond) {
    EnterAtCheckpoint();
    Frames(2);
    ASSERT_TRUE(PromptShown());
    TurnAway(90);
    Frames(2);
    EXPECT_TRUE(PromptShown());
    TurnAway(90.1f);
    Frames(2);
    EXPECT_FALSE(PromptShown());
    // Facing is restored before the move, so it is the distance and not the angle that hides the
    // prompt below.
    TurnAway(0);
    player->transform().SetPosition({10, 0, 3});
    Frames(3);
    EXPECT_FALSE(shrine->PlayerIsInRange);
    EXPECT_FALSE(PromptShown());
}

TEST_F(ShrineMenu, ARollOrAnAttackHidesThePromptForItsTime) {
    EnterAtCheckpoint();
    Frames(2);
    ASSERT_TRUE(PromptShown());
    auto* animator = player->GetComponent<engine::Animator>();
    // Each round relies on the one before having brought the prompt back; the 1.2 s outlast either
    // animation's hold on it.
    for (const char* busy : {"Roll", "Attack1"}) {
        SCOPED_TRACE(busy);
        animator->Play(busy);
        Frames(2);
        EXPECT_FALSE(PromptShown());
        RunSeconds(1.2);
        EXPECT_TRUE(PromptShown());
    }
}

TEST_F(ShrineMenu, TheTapBowsThePlayerAndTheMenuFadesInWithItsStartPage) {
    EnterAtCheckpoint();
    RunSeconds(1.1);
    // The counter runs on across tests, so only the difference from here counts.
    const int releases = engine::Memory::fullReleaseRequests();
    ASSERT_TRUE(Tap("ShrineButton"));
    EXPECT_TRUE(shrine->ShrineClicked);
    EXPECT_EQ(engine::Memory::fullReleaseRequests(), releases + 1) << "during the bow";
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(motor->lockMovement);
    EXPECT_FALSE(Shown("HUD")) << "the HUD's root is hidden";
    RunSeconds(0.3);
    EXPECT_EQ(player->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name(), "Bow");
    // Brackets the end of the bow: 0.3 s have passed, so this stops 0.1 s before it with the menu
    // still hidden, and the next 0.15 s end 0.05 s after it with the menu shown.
    RunSeconds(Shrine::kBowSeconds - 0.4);
    EXPECT_FALSE(Shown("ShrineMenu"));
    RunSeconds(0.15);
    EXPECT_TRUE(Shown("ShrineMenu"));
    EXPECT_EQ(TextOf("ShrineDescriptionText"), Shrine::kStartPageDescription);
    for (const char* page : {"RestPanel", "ConvertUramiPanel", "LevelUpgradePanel", "FastTravelPanel"})
        EXPECT_FALSE(Shown(page)) << page;
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(MenuGroup().alpha(), 1);

    // Each tab shows its page and highlight alone.
    OpenTab("FastTravelButton");
    EXPECT_TRUE(Shown("FastTravelPanel"));
    EXPECT_TRUE(Shown("FastTravelButtonSelectedImage"));
    OpenTab("ConvertUramiButton");
    EXPECT_FALSE(Shown("FastTravelPanel"));
    EXPECT_FALSE(Shown("FastTravelButtonSelectedImage"));
    EXPECT_TRUE(Shown("ConvertUramiPanel"));
    EXPECT_EQ(TextOf("ShrineDescriptionText"), Shrine::kConvertUramiDescription);
}

TEST_F(ShrineMenu, TheGlowRisesToItsMaximumAndSettlesAtTwo) {
    EnterAtCheckpoint();
    const auto emission = [&] { return shrine->ShrineRenderer->material().GetColor(Shrine::kEmissionColor); };
    // Black with alpha 2 before the first opening; after the fade-out the alpha is 0 as well, so
    // the two dark states differ.
    EXPECT_EQ(emission(), engine::Color(0, 0, 0, 2));
    OpenMenu();
    // The cap of 600 frames turns a fade that never ends into a failed check instead of a hang.
    for (int i = 0; i < 600 && shrine->FadeInShrineEmission; ++i) Frames(1);
    EXPECT_FALSE(shrine->FadeInShrineEmission);
    EXPECT_FLOAT_EQ(shrine->currentIntensity, 2);
    EXPECT_FLOAT_EQ(emission().r, shrine->ShrineEmissionColor.r * 2);
    OpenTab("ShrineExitButton");
    for (int i = 0; i < 600 && shrine->FadeOutShrineEmission; ++i) Frames(1);
    EXPECT_EQ(emission(), engine::Color(0, 0, 0, 0));
}

TEST_F(ShrineMenu, AHitDuringTheBowClosesNothing) {
    EnterAtCheckpoint();
    RunSeconds(1.1);
    ASSERT_TRUE(Tap("ShrineButton"));
    RunSeconds(1);
    Hit();
    EXPECT_TRUE(shrine->ShrineClicked);
    // The hit's own slow motion stretches the wait.
    RunSeconds(2);
    EXPECT_TRUE(Shown("ShrineMenu"));
    EXPECT_FLOAT_EQ(MenuGroup().alpha(), 1);
}

TEST_F(ShrineMenu, AHitWhileTheMenuIsOpenFadesItOutAndThePromptReturns) {
    EnterAtCheckpoint();
    OpenMenu();
    Hit();
    // The player and the HUD come back at once, while the menu itself still needs its fade: partly
    // transparent after 0.3 s, gone after 0.9 s.
    EXPECT_FALSE(motor->lockMovement);
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_TRUE(shrine->FadeOutShrineEmission);
    RunSeconds(0.3);
    EXPECT_TRUE(Shown("ShrineMenu"));
    EXPECT_LT(MenuGroup().alpha(), 0.8f);
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("ShrineMenu"));
    EXPECT_FALSE(shrine->ShrineClicked);
    Frames(2);
    EXPECT_TRUE(PromptShown());
}

// A fade that starts stops the other: the exit during the fade-in is not undone by the fade-in's end.
TEST_F(ShrineMenu, AnExitDuringTheFadeInClosesTheMenu) {
    EnterAtCheckpoint();
    RunSeconds(1.1);
    ASSERT_TRUE(Tap("ShrineButton"));
    RunSeconds(Shrine::kBowSeconds + 0.1);
    ASSERT_TRUE(Shown("ShrineMenu"));
    shrine->OnExitButtonClicked();
    // Long enough for both fades to have run out, so a fade-in still at work would show here.
    RunSeconds(0.7);
    EXPECT_FALSE(Shown("ShrineMenu"));
    EXPECT_FALSE(shrine->ShrineClicked);
}

TEST_F(ShrineMenu, TheRestPageCountsDownAndTheRefillShowsInTheSameFrame) {
    Prefs::SetInt("Ki", 30);
    EnterAtCheckpoint();
    OpenMenu();
    OpenTab("RestButton");
    // 3725 s = 1 h (3600) + 2 min (120) + 5 s, hence 01:02:05 below.
    KiRemainingFillCount::secondsLeft = 3725;
    Frames(1);
    EXPECT_EQ(TextOf("KiFillRemainingTimeText"), "01:02:05");
    KiRemainingFillCount::secondsLeft = 0;
    // One frame has to do all of it: add the Ki, refresh the text and restart the countdown. More
    // frames would hide a text that lags behind. The shown 50 means a step of 20 on top of 30.
    Frames(1);
    EXPECT_EQ(Key("Ki"), 30 + KiBar::instance->EachIncrementValue);
    EXPECT_EQ(TextOf("ShrineCurrentKiText"), "50");
    EXPECT_GT(KiRemainingFillCount::secondsLeft, 0) << "the countdown starts again";
}

TEST_F(ShrineMenu, TheAdGivesTheRestsKiAndAFullBarStillToasts) {
    Prefs::SetInt("Ki", 40);
    EnterAtCheckpoint();
    OpenMenu();
    OpenTab("RestButton");
    EXPECT_EQ(TextOf("KiGainOnWatchAdText"), "+10");
    ASSERT_TRUE(Tap("RestPanelWatchAdButton"));
    RunSeconds(1);
    EXPECT_EQ(Key("Ki"), 50);
    EXPECT_EQ(TextOf("ShrineCurrentKiText"), "50");
    EXPECT_EQ(Toasts("10 Ki Added"), 1);

    // On a full bar the ad's 10 Ki change nothing, so the toast count, which runs on from the
    // first ad, is the only sign that the reward was handled.
    KiBar::instance->FullKiBar();
    ASSERT_TRUE(Tap("RestPanelWatchAdButton"));
    RunSeconds(1);
    EXPECT_EQ(Key("Ki"), 100);
    EXPECT_EQ(Toasts("10 Ki Added"), 2);
}

TEST_F(ShrineMenu, TheExitGivesThePlayerBackAndAConfirmedLevelUpReappliesTheStats) {
    Prefs::SetInt("Shinju", 1);
    EnterAtCheckpoint();
    OpenMenu();
    PlayerLevelUpgradeSystem& page = OpenLevelUpPage();
    // The first click picks the stat and the second confirms it, paid with the one Shinju stored
    // above. The confirmation marks the shrine, and the new maximum health is checked right after
    // the exit, before the menu has faded.
    page.OnHealthUpButtonClick();
    page.OnUpgradeButtonClick();
    EXPECT_TRUE(shrine->StatesUpdated);
    OpenTab("ShrineExitButton");
    EXPECT_FALSE(motor->lockMovement);
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_EQ(motor->maxHealth(), 108);
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("ShrineMenu"));
}

TEST_F(ShrineMenu, TheMainMenusShrineOpensOnlyAfterTheTutorial) {
    Prefs::SetInt("TutorialDone", 0);
    EnterMainMenu();
    // The menu's button is off before the tutorial; the entry itself refuses as well.
    shrine->ShowShrineMenuForMainMenu();
    RunSeconds(0.6);
    EXPECT_FALSE(Shown("ShrineMenu"));
    Prefs::SetInt("TutorialDone", 1);
    // Loads the scene again after the key changes; this also points shrine at the new scene's
    // object.
    EnterMainMenu();
    ASSERT_TRUE(Tap("ShrineButton"));
    EXPECT_TRUE(Shown("ShrineMenu")) << "no bow in the main menu";
    EXPECT_FALSE(Shown("MainMenuShrinePrompt"));
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(MenuGroup().alpha(), 1);
}

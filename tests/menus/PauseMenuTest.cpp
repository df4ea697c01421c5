/*
 * Checks the frame around the pause menu's pages: which tab it opens on, how the back button steps
 * out or closes, and what opening and closing do to game time and music. The tests go through the
 * HUD's open and close calls or tap the buttons, then compare the menu's index and depth with the
 * panels really shown. The last tab is kept in a preference key, so closing and reopening carries
 * state from one step to the next. Time stands still while the menu is open, which is why waits
 * inside it count real seconds.
 */
#include <gtest/gtest.h>

#include "app/BackgroundMusicSystem.h"
#include "menus/PauseMenuFixture.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "menus/TutorialScript.h"
#include "platform/controller/Motor.h"
#include "player/AnimationEvents.h"

using engine::Prefs;

namespace {

class PauseMenuFrame : public menu_testing::PauseMenuTest {
protected:
    // Gives the menu's own idea of the open tab; PageShown looks at the scene, so the two together
    // show whether they agree.
    int OpenTab() const { return menu->currentOpenMenuIndex; }
    bool PageShown(const char* page) { return Shown(engine::Str(page, "TabPanel")); }
    // Asks whether the menu is closing rather than closing it: 0.3 s of real time is enough for
    // the closing animation, after which the panel must be hidden.
    bool Closes() {
        RunRealSeconds(0.3);
        return !Shown("PauseMenuPanel");
    }
};

TEST_F(PauseMenuFrame, OpensPausedOnTheStoredTabButNeverOnOptions) {
    Enter();
    struct Case {
        int left;      // the tab the menu was closed on
        int reopened;  // the tab it opens on next
    };
    // Each case closes the menu on one tab and expects the tab of the next opening. Only options
    // is replaced, by equipment.
    for (const Case c : {Case{PauseMenu::QuestsTab, PauseMenu::QuestsTab}, Case{PauseMenu::OptionsTab, PauseMenu::EquipmentTab},
                         Case{PauseMenu::StatsTab, PauseMenu::StatsTab}, Case{PauseMenu::MapTab, PauseMenu::MapTab}}) {
        Open();
        menu->OpenMenuItemPanel(c.left);
        Close();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
        Open();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_EQ(OpenTab(), c.reopened) << c.left;
        // Exactly one page and one selection mark may be active, so every tab is checked and not
        // just the expected one.
        for (int tab = 0; tab < PauseMenu::kTabCount; ++tab) {
            EXPECT_EQ(menu->AllMenuItemsPanels[std::size_t(tab)]->activeSelf(), tab == c.reopened) << tab;
            EXPECT_EQ(menu->MenuBarSelectionImages[std::size_t(tab)]->activeSelf(), tab == c.reopened) << tab;
        }
        Close();
    }
}

TEST_F(PauseMenuFrame, AStoredTabOutsideTheSixOpensEquipmentWithAWarning) {
    Prefs::SetInt(PauseMenu::kPauseMenuCurrentSelectedMenu, 9);
    Enter();
    // The capture begins after Enter, so the single warning counted below belongs to the opening
    // of the menu.
    engine::LogCapture log;
    Open();
    EXPECT_EQ(OpenTab(), PauseMenu::EquipmentTab);
    EXPECT_TRUE(PageShown("Equipment"));
    EXPECT_TRUE(Shown("EquipmentPanel"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The bad 9 is replaced by 0, the equipment tab.
    EXPECT_EQ(Key(PauseMenu::kPauseMenuCurrentSelectedMenu), 0);
}

TEST_F(PauseMenuFrame, TheFaithTreeIsRefusedUntilItIsGivenThenIntroducedOnce) {
    Prefs::SetInt(PauseMenu::kFaithTreeShowNotification, 1);
    Enter();
    // The flag is static and outlives a level, so the test sets it itself, after Enter.
    TutorialScript::FaithTreeGivenToPlayer = false;
    Open();
    EXPECT_TRUE(Shown("FaithTreeNotificationIcon"));
    const int errors = Plays("ErrorSFX");
    ASSERT_TRUE(Tap("FaithTreeTabButton"));
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_EQ(OpenTab(), PauseMenu::EquipmentTab);
    EXPECT_FALSE(PageShown("FaithTree"));
    // A refused tap must not use up the notification.
    EXPECT_EQ(Key(PauseMenu::kFaithTreeShowNotification), 1);

    TutorialScript::FaithTreeGivenToPlayer = true;
    ASSERT_TRUE(Tap("FaithTreeTabButton"));
    EXPECT_TRUE(PageShown("FaithTree"));
    EXPECT_FALSE(Shown("FaithTreeNotificationIcon"));
    EXPECT_EQ(Key(PauseMenu::kFaithTreeShowNotification), 0);
    EXPECT_EQ(Key(PauseMenu::kFaithTreeOpenedFirstTime), 1);
    ASSERT_NE(engine->Find("FaithTreeIntroductionPanel(Clone)"), nullptr);
    // Its own canvas lies over the HUD, so its close button takes the tap.
    ASSERT_TRUE(Tap("FaithTreeIntroductionPanelCloseButton"));
    // The introduction is gone only after a frame has passed.
    Frames(1);
    EXPECT_EQ(engine->Find("FaithTreeIntroductionPanel(Clone)"), nullptr);

    // With a new notification the tab still clears it, but the introduction stays away because the
    // first opening is already stored.
    Prefs::SetInt(PauseMenu::kFaithTreeShowNotification, 1);
    ASSERT_TRUE(Tap("MapTabButton"));
    ASSERT_TRUE(Tap("FaithTreeTabButton"));
    EXPECT_EQ(Key(PauseMenu::kFaithTreeShowNotification), 0);
    EXPECT_EQ(engine->Find("FaithTreeIntroductionPanel(Clone)"), nullptr);
}

TEST_F(PauseMenuFrame, BackStepsOutOfAListAndClosesFromTheTop) {
    Enter();
    Open();
    menu->OnEquipmentItemsPanelOpen(PauseMenu::KatanaList);
    EXPECT_EQ(PauseMenu::PanelDepth, 1);
    ASSERT_TRUE(Tap("PauseMenuBackButton"));
    EXPECT_EQ(PauseMenu::PanelDepth, 0);
    EXPECT_TRUE(Shown("EquipmentPanel"));
    EXPECT_FALSE(Shown("EquipmentSwordListPanel"));
    // At depth 1 the back button only leaves the list, so the menu must still be there after the
    // wait.
    EXPECT_FALSE(Closes());

    // The graphics sub-panel is the options tab's depth 1.
    ASSERT_TRUE(Tap("OptionsTabButton"));
    Frames(1);
    ASSERT_TRUE(Tap("GraphicsButton"));
    EXPECT_EQ(PauseMenu::PanelDepth, 1);
    ASSERT_TRUE(Tap("PauseMenuBackButton"));
    EXPECT_FALSE(Shown("GraphicsPanel"));
    EXPECT_EQ(PauseMenu::PanelDepth, 0);
    EXPECT_FALSE(Closes());

    // At depth 0 the close animation plays; its end, 0.25 s of real time later, closes the menu.
    ASSERT_TRUE(Tap("MapTabButton"));
    ASSERT_TRUE(Tap("PauseMenuBackButton"));
    // 0.2 s falls short of the animation's 0.25 s, so the panel is still visible; the wait in
    // Closes then carries it past the end.
    RunRealSeconds(0.2);
    EXPECT_TRUE(Shown("PauseMenuPanel"));
    EXPECT_TRUE(Closes());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

// Only the divine elixir's own mode hands the game back at 1.5; a short no-damage window is immortal too.
TEST_F(PauseMenuFrame, ClosingGivesOnePointFiveOnlyInTheDivineMode) {
    Enter();
    auto* events = PlayerEvents::Player->GetComponent<AnimationEvents>();
    struct Case {
        bool immortal, divine;
        float scale;
    };
    // The middle case is the telling one: immortal without the divine mode has to give the normal
    // scale of 1.
    for (const Case c : {Case{true, true, 1.5f}, Case{true, false, 1.f}, Case{false, false, 1.f}}) {
        player->isImmortal = c.immortal;
        events->divineModeActive = c.divine;
        Open();
        Close();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale) << c.immortal << c.divine;
    }
}

TEST_F(PauseMenuFrame, TheMusicIsDuckedWhileTheMenuIsOpen) {
    Enter();
    RunSeconds(0.6);  // the music's delayed start binds the HUD's events
    auto* music = BackgroundMusicSystem::instance.get();
    ASSERT_NE(music, nullptr);
    // The volume before opening is kept because closing has to bring back this very value,
    // whatever it is.
    const float playing = music->audioSource->volume();
    Open();
    EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.1f);
    Close();
    EXPECT_FLOAT_EQ(music->audioSource->volume(), playing);
}

}  // namespace

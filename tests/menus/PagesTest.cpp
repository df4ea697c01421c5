/*
 * Drives the pause menu's pages inside a running level and checks what they show, store and apply,
 * then does the same for the movable copies of the touch buttons. A test usually seeds stored
 * preferences, enters a level, opens a tab and taps named objects; the results are read back from
 * labels, sprites, preference keys and engine-wide settings such as the frame rate. Whether a key
 * is written before Enter, before a tab's first showing or after it matters, because some values
 * are read at only one of these moments. Entering again restarts the level, so components have to
 * be looked up anew afterwards.
 */
#include <gtest/gtest.h>

#include "app/BackgroundMusicSystem.h"
#include "app/DisableOnLowEndDevices.h"
#include "menus/PauseMenMapPanelScript.h"
#include "menus/PauseMenuFixture.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "menus/PauseMenuQuestsPanelScript.h"
#include "menus/PauseMenuStatesPanelScript.h"
#include "menus/RelocateUIButtons.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/localization/Localization.h"

using engine::Prefs;

namespace {

// Enter has to run first in each test: it sets the menu pointer that OpenTab goes through, which
// is null until then.
class Pages : public menu_testing::PauseMenuTest {
protected:
    // Opens a tab and lets its page start.
    void OpenTab(int tab) {
        // The menu is opened only when its panel is hidden, so a test can go from tab to tab
        // within one opening.
        if (!hud->PauseMenuPanel->activeSelf()) Open();
        menu->OpenMenuItemPanel(tab);
        Frames(1);
    }
    engine::Slider& Slider() { return SliderOf("cameraSensitivitySlider"); }
};

// ---- options -------------------------------------------------------------------------------------------------

TEST_F(Pages, TheSensitivitySliderStepsWithinItsEnds) {
    Enter();
    OpenTab(PauseMenu::OptionsTab);
    EXPECT_FLOAT_EQ(Slider().value(), -10) << "the pad's sensitivity, negated";
    EXPECT_FALSE(Prefs::HasKey("CameraSensitivity")) << "showing the page stores nothing";
    // The slider holds the negated sensitivity, so the two numbers run opposite ways: one step up
    // takes the slider from -10 to -9, and the pad and the stored key both become 9.
    ASSERT_TRUE(Tap("cameraSensitivitySliderIncreaseButton"));
    EXPECT_FLOAT_EQ(hud->touchPad->sensitivity, 9);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CameraSensitivity"), 9);
    // At the upper end a further step changes nothing, so the buttons cannot bring the sensitivity
    // down to 0.
    Slider().SetValue(-1);
    ASSERT_TRUE(Tap("cameraSensitivitySliderIncreaseButton"));
    EXPECT_FLOAT_EQ(Slider().value(), -1);
    // The lower end is -50. The refused step leaves the slider there, and the key holds the
    // positive 50.
    Slider().SetValue(-50);
    ASSERT_TRUE(Tap("cameraSensitivitySliderDecreaseButton"));
    EXPECT_FLOAT_EQ(Slider().value(), -50);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CameraSensitivity"), 50);
}

TEST_F(Pages, TheStoredSensitivityIsAppliedWhenTheHudStarts) {
    Prefs::SetFloat("CameraSensitivity", 23);
    Enter();
    EXPECT_FLOAT_EQ(hud->touchPad->sensitivity, 23);
    // A stored value outside the slider's range of 1 to 50 is not clamped to the nearest end: 80
    // gives the default 10 together with a warning.
    Prefs::SetFloat("CameraSensitivity", 80);
    // The capture has to exist before Enter, because the warning is logged while the HUD starts.
    engine::LogCapture log;
    Enter();
    EXPECT_FLOAT_EQ(hud->touchPad->sensitivity, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CameraSensitivity"));
}

TEST_F(Pages, SoundAndMusicSwitchAndShowTheirState) {
    Enter();
    OpenTab(PauseMenu::OptionsTab);
    EXPECT_EQ(Key("Sound"), 1);
    EXPECT_EQ(TextOf("SoundButtonText"), "ON");
    ASSERT_TRUE(Tap("SoundButton"));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(Key("Sound"), 0);
    EXPECT_EQ(TextOf("SoundButtonText"), "OFF");
    EXPECT_EQ(SpriteOf("SoundButton"), "SoundOffSprite");
    ASSERT_TRUE(Tap("SoundButton"));
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_EQ(TextOf("SoundButtonText"), "ON");

    // Music has its own flag and key. The listener's volume, which the sound switch drives, plays
    // no part in these checks.
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_FALSE(BackgroundMusicSystem::EnableMusic);
    EXPECT_EQ(Key("Music"), 0);
    EXPECT_EQ(TextOf("MusicButtonText"), "OFF");
    ASSERT_TRUE(Tap("MusicButton"));
    EXPECT_EQ(Key("Music"), 1);
    EXPECT_EQ(TextOf("MusicButtonText"), "ON");
}

TEST_F(Pages, TheGraphicsSwitchesStoreAndApplyTheirSettings) {
    Enter();
    // Game time has to run before the tab is opened: the open menu sets the time scale to 0, which
    // is also why the next wait is counted in real seconds.
    RunSeconds(0.3);  // the scene's graphics applier has set the first run's bloom
    OpenTab(PauseMenu::OptionsTab);
    RunRealSeconds(0.3);  // the page's late part takes the camera and sets the toggles
    auto& bloom = *Find("BloomToggle").GetComponent<engine::Toggle>();
    EXPECT_FALSE(bloom.isOn()) << "a first run has no bloom";
    // Setting the toggle from code has to reach the page's handler just as a tap would, since the
    // key is expected to change at once.
    bloom.SetIsOn(true);
    EXPECT_EQ(Key("Bloom"), 1);
    bloom.SetIsOn(false);
    EXPECT_EQ(Key("Bloom"), 0);
    auto* options = Find("OptionsTabPanel").GetComponent<PauseMenuOptionsPanelScript>();
    // The page fills PostProcess in its late part, so a null here means that the wait above was
    // too short. The assertion stops the test before the pointer is used.
    ASSERT_NE(options->PostProcess.get(), nullptr);
    EXPECT_FALSE(options->PostProcess->enabled());

    Find("FPSToggle").GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_EQ(Key("FPS"), 60);
    EXPECT_EQ(engine::Device::targetFrameRate(), 60);
    Find("ShadowsToggle").GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_EQ(Key("Shadows"), 0);
    EXPECT_EQ(engine::Device::shadows(), engine::ShadowQuality::Disable);
    // This toggle runs against its number: switched off, it gives a mipmap limit of 1.
    Find("TextureToggle").GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_EQ(engine::Device::textureMipmapLimit(), 1);
}

TEST_F(Pages, TheReducedResolutionIsAppliedOnceAndFullResolutionNeverGoesToZero) {
    Enter();
    auto* options = Find("OptionsTabPanel").GetComponent<PauseMenuOptionsPanelScript>();
    // Without the stored sizes there is no full resolution to go back to. A missing number reads
    // as 0, and the screen must not take that as its width.
    Prefs::DeleteKey("DefaultDeviceResolutionWidth");
    Prefs::DeleteKey("DefaultDeviceResolutionHeight");
    options->SwitchToDefaultResolution();
    EXPECT_GT(engine::Screen::width(), 0);
    EXPECT_TRUE(PauseMenuOptionsPanelScript::ResolutionIsNormal);
    const int full = engine::Screen::width();
    // The second call must change nothing. With a full width of 1000 the result is 800; reducing
    // twice would give 640, and storing the size again would lose the 1000 needed for the way
    // back.
    options->SwitchToLowEndResolution();
    options->SwitchToLowEndResolution();
    EXPECT_EQ(engine::Screen::width(), int(0.8f * float(full)));
    EXPECT_EQ(Key("LowResolution"), 1);
    EXPECT_EQ(Key("DefaultDeviceResolutionWidth"), full);
    options->SwitchToDefaultResolution();
    EXPECT_EQ(engine::Screen::width(), full);
    EXPECT_EQ(Key("LowResolution"), 0);
}

TEST_F(Pages, TheGraphicsPanelIsOutOfReachOnALowEndDevice) {
    // The memory size is set before Enter because the low-end flag is expected to be settled by
    // the time the level has started.
    engine::Device::SetSystemMemorySize(2048);
    Enter();
    ASSERT_TRUE(DisableOnLowEndDevices::isLowEndDevice);
    OpenTab(PauseMenu::OptionsTab);
    EXPECT_FALSE(Shown("GraphicsButton"));
}

TEST_F(Pages, TheLanguageDropdownShowsTheLanguagesOfTheTables) {
    Enter();
    OpenTab(PauseMenu::OptionsTab);
    EXPECT_EQ(TextOf("LanguageDropdownLabel"), "English");
    // The count is compared with the tables and not with a fixed number, so a language added there
    // needs no change here.
    EXPECT_EQ(Find("LanguageDropdown").GetComponent<engine::Dropdown>()->options().size(),
              engine::Localization::Languages().size());
}

TEST_F(Pages, TheRelocateButtonHandsTheScreenToTheMovableCopies) {
    Enter();
    OpenTab(PauseMenu::OptionsTab);
    ASSERT_TRUE(Tap("RelocateButton"));
    EXPECT_FALSE(Shown("PauseMenuPanel"));
    EXPECT_TRUE(Shown("RelocateAttackButton"));
    // Closing the relocation screen leads back to the options page it was opened from, not to the
    // game.
    ASSERT_TRUE(Tap("RelocateCloseButton"));
    EXPECT_FALSE(Shown("MobileControlsForRelocating"));
    EXPECT_TRUE(Shown("OptionsTabPanel"));
}

// ---- quests ----------------------------------------------------------------------------------------------------

std::string D(int k) { return engine::Localization::GetPhrase(engine::Str("Quests/Main Quest Index ", k, " Description")); }
// Expected texts come from the same localization tables as the page's, so a reworded phrase does
// not break the tests; only a wrong choice of phrase does.
std::string O(int k) { return engine::Localization::GetPhrase(engine::Str("Quests/Main Quest Index ", k, " Objective")); }
// Joins the descriptions from 0 to upTo, each followed by an empty line, and ends with the
// objective. Story(1, O(1)) is description 0, description 1, then objective 1. The texts are
// compared exactly, so the line breaks have to be \r\n.
std::string Story(int upTo, const std::string& objective) {
    std::string text;
    for (int k = 0; k <= upTo; ++k) text += D(k) + "\r\n\r\n";
    return text + objective;
}

TEST_F(Pages, TheMainQuestTellsTheStorySoFar) {
    // These counts appear only in the objectives of steps 4 and 9, as 2/6 and 1/3.
    Prefs::SetInt("NumberOfHuntersDefeated", 2);
    Prefs::SetInt("NumberOfMinistersDefeated", 1);
    Enter();
    auto* quests = Find("QuestsTabPanel").GetComponent<PauseMenuQuestsPanelScript>();
    // The position in the array is the stored step. Description and objective do not always share
    // its number: step 5 tells the story up to description 5 but asks for objective 3 again, and
    // step 10 adds no description to step 9 and goes back to objective 8.
    const std::string expected[] = {
        D(0) + "\r\n\r\n" + O(0), Story(1, O(1)), Story(2, O(2)), Story(3, O(3)), Story(4, O(4) + " 2/6"),
        Story(5, O(3)),           Story(6, O(6)), Story(7, O(7)), Story(8, O(8)), Story(9, O(9) + " 1/3"),
        Story(9, O(8)),
    };
    for (int step = 0; step <= 10; ++step) {
        Prefs::SetInt("MainQuestIndex", step);
        EXPECT_EQ(quests->GetMainQuestDescription(), expected[step]) << step;
    }
    // A step past the last one and a missing key both read as the start of the story.
    Prefs::SetInt("MainQuestIndex", 11);
    EXPECT_EQ(quests->GetMainQuestDescription(), expected[0]);
    Prefs::DeleteKey("MainQuestIndex");
    EXPECT_EQ(quests->GetMainQuestDescription(), expected[0]);
}

TEST_F(Pages, SideQuestsShowOnceBegunWithATickOnceFinished) {
    Prefs::SetInt("WriterQuestOneStartDialogueDone", 1);
    Prefs::SetInt("WriterQuestOneQuestFinished", 1);
    Enter();
    OpenTab(PauseMenu::QuestsTab);
    EXPECT_TRUE(Shown("MainQuestButton"));
    EXPECT_TRUE(Shown("WriterQuestButton"));
    EXPECT_TRUE(Shown("WriterQuestButtonTick"));
    EXPECT_FALSE(Shown("MainQuestButtonTick"));
    EXPECT_FALSE(Shown("GundanGhidQuestButton"));
    EXPECT_EQ(TextOf("QuesttTitle"), engine::Localization::GetPhrase("Quests/Main Quest Title"));
    // The main quest is selected when the page opens, and the button of the selected quest does
    // not take taps.
    EXPECT_FALSE(ButtonOf("MainQuestButton").interactable);
    ASSERT_TRUE(Tap("WriterQuestButton"));
    // The writer quest's text is the phrase of main quest step 2, shown alone, without the earlier
    // descriptions or an objective.
    EXPECT_EQ(TextOf("QuestDescription"), D(2));
    EXPECT_TRUE(Shown("WriterQuestButtonSelectedImage"));
    EXPECT_FALSE(Shown("MainQuestButtonSelectedImage"));
    // Shown again, the page still answers each tap once.
    OpenTab(PauseMenu::MapTab);
    OpenTab(PauseMenu::QuestsTab);
    int clicks = 0;
    // The counter is added after the second showing and refers to a local variable, so the button
    // must not be clicked once this test body has ended.
    ButtonOf("WriterQuestButton").onClick.Add(hud, std::function<void()>([&] { ++clicks; }));
    ASSERT_TRUE(Tap("WriterQuestButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TextOf("QuestDescription"), D(2));
}

// ---- stats ---------------------------------------------------------------------------------------------------

TEST_F(Pages, TheStatsShowTheStoredValuesOfTheirFirstShowing) {
    Enter();
    // Written after Enter but before the first showing, which is the moment the page reads its
    // values.
    Prefs::SetInt("AttackPower", 37);
    Prefs::DeleteKey("RareItemsLootChances");
    OpenTab(PauseMenu::StatsTab);
    EXPECT_EQ(TextOf("StatsAttackPowerText"), "37");
    EXPECT_EQ(TextOf("StatsRareItemLootChancesText"), "0");
    EXPECT_FALSE(Prefs::HasKey("RareItemsLootChances"));
    // The later value is not picked up: the page keeps the 37 of its first showing even after
    // another tab has been open in between.
    Prefs::SetInt("AttackPower", 40);
    OpenTab(PauseMenu::MapTab);
    OpenTab(PauseMenu::StatsTab);
    EXPECT_EQ(TextOf("StatsAttackPowerText"), "37");
}

TEST_F(Pages, ADescriptionTapSoundsOnceAfterARefill) {
    Enter();
    OpenTab(PauseMenu::StatsTab);
    auto* stats = Find("StatsTabPanel").GetComponent<PauseMenuStatesPanelScript>();
    // Fills the page a second time. If that attached the click handlers again, the single tap
    // below would play the sound twice.
    stats->SetPlayerStates();
    ASSERT_TRUE(Tap("StatsManaButton"));
    EXPECT_EQ(TextOf("StatsDescriptionText"), "How many blocks of Mana you can use.\nTotal blocks are 5.");
    EXPECT_EQ(Plays("StatClickSound"), 1);
    ASSERT_TRUE(Tap("StatsManaButton"));
    EXPECT_EQ(Plays("StatClickSound"), 2);
}

// ---- faith tree and map ----------------------------------------------------------------------------------------

TEST_F(Pages, TheFaithTreeShowsTheFirstPhaseOfEachDefeatedBoss) {
    Enter();
    OpenTab(PauseMenu::FaithTreeTab);
    for (const char* phase : {"SurdoiMiPhase1", "SakamotoRoninPhase1", "KuroHadanPhase2"}) EXPECT_FALSE(Shown(phase));
    Prefs::SetInt("Surdoi Mi Lv. 1One", 1);
    Prefs::SetInt("Sakamoto R\u014DninOne", 1);
    // The page has already been shown without these keys. Leaving it and coming back is what makes
    // it read them, unlike the stats page, which keeps its first values.
    OpenTab(PauseMenu::MapTab);
    OpenTab(PauseMenu::FaithTreeTab);
    EXPECT_TRUE(Shown("SurdoiMiPhase1"));
    EXPECT_TRUE(Shown("SakamotoRoninPhase1"));
    EXPECT_FALSE(Shown("SurdoiMiPhase2"));
    EXPECT_FALSE(Shown("KotaroOyajiPhase1"));
}

TEST_F(Pages, TheMapShowsTheLevelAndTheQuestMarkerInTheMangleWoods) {
    Prefs::SetInt("GundanGhidQuestOneStartDialogueDone", 1);
    Enter("MangleWoods");
    OpenTab(PauseMenu::MapTab);
    EXPECT_EQ(SpriteOf("MapImage"), "MangleWoods");
    EXPECT_TRUE(Shown("MangleWoodsSilentBlade"));
    // The marker needs a quest that is begun but not completed, and it is decided anew each time
    // the map is shown.
    Prefs::SetInt("GundanGhidQuestOneQuestCompleted", 1);
    OpenTab(PauseMenu::StatsTab);
    OpenTab(PauseMenu::MapTab);
    EXPECT_FALSE(Shown("MangleWoodsSilentBlade"));

    // The quest is made unfinished again, so that the hidden marker at the end can only come from
    // the level being a different one.
    Prefs::SetInt("GundanGhidQuestOneQuestCompleted", 0);
    Enter("CreekGarden");
    auto* map = Find("MapTabPanel").GetComponent<PauseMenMapPanelScript>();
    // With its own sprite taken out before the first showing, the level has no map picture. The
    // image must then be empty and not show another level's map.
    std::erase_if(map->mapSprites, [](const engine::SpriteRef& s) { return s->name == "CreekGarden"; });
    OpenTab(PauseMenu::MapTab);
    EXPECT_EQ(SpriteOf("MapImage"), "<none>");
    EXPECT_FALSE(Shown("MangleWoodsSilentBlade"));
}

// ---- relocatable buttons --------------------------------------------------------------------------------------

class Relocation : public Pages {
protected:
    RelocateUIButtons* copy = nullptr;
    // Each call enters the level again and looks the copy up anew, so a test can call it twice to
    // see what survives a restart. The frame lets the copies start before they are read.
    void Show() {
        Enter();
        hud->RelocateButtons();
        Frames(1);
        copy = Find("RelocateAttackButton").GetComponent<RelocateUIButtons>();
    }
    engine::Vector3 At() { return copy->transform().localPosition(); }
};

TEST_F(Relocation, TheStartingPlaceIsStoredOnceAndAResetWithoutAMoveStoresNothing) {
    Show();
    const engine::Vector3 start = At();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AttackButtonXAxisOriginalPosition"), start.x);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AttackButtonYAxisOriginalPosition"), start.y);
    ASSERT_TRUE(Tap("RelocateResetButton"));
    EXPECT_FALSE(Prefs::HasKey("AttackButtonPositionChanged"));

    // The copy is moved directly and only the release is sent, because it is the release that
    // stores the place and marks it as changed.
    copy->transform().SetLocalPosition({5, 5, 0});
    engine::PointerEventData data;
    copy->OnPointerUp(data);
    EXPECT_EQ(Key("AttackButtonPositionChanged"), 1);
    // The value 1 stands out from the real start, so the next Show would reveal a second write of
    // the original place.
    Prefs::SetFloat("AttackButtonXAxisOriginalPosition", 1);
    Show();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AttackButtonXAxisOriginalPosition"), 1) << "never overwritten";
    EXPECT_EQ(At(), engine::Vector3(5, 5, 0)) << "a moved copy comes back where it was dropped";
    ASSERT_TRUE(Tap("RelocateResetButton"));
    // The reset goes by the stored original: x is the 1 written above, y is still the start kept
    // by the first Show.
    EXPECT_EQ(At(), engine::Vector3(1, start.y, 0));
    // The default of -1 tells a key set to 0 from a missing one: a reset after a move keeps the
    // key.
    EXPECT_EQ(Key("AttackButtonPositionChanged", -1), 0);
}

TEST_F(Relocation, ASecondFingerHoldsTheCopyWhereItIs) {
    Show();
    const engine::Vector3 start = At();
    const auto rect = engine::RectOnScreen(copy->gameObject());
    ASSERT_TRUE(rect);
    const engine::Vector2 centre = rect->center();
    const int finger = engine::Input::BeginTouch(centre);
    Frames(1);
    EXPECT_TRUE(copy->dragging);
    const int other = engine::Input::BeginTouch({10, 10});
    // The first finger moves 40 to the right while the second is down, and the copy must not
    // follow.
    engine::Input::MoveTouch(finger, {centre.x + 40, centre.y});
    Frames(1);
    EXPECT_EQ(At(), start) << "two fingers on the screen";
    engine::Input::EndTouch(other);
    Frames(1);
    // The move is measured from where the finger first went down. The finger is now 60 away, 40 of
    // it covered during the hold, and the copy ends at the full 60 and not at the last 20.
    engine::Input::MoveTouch(finger, {centre.x + 60, centre.y + 20});
    Frames(1);
    EXPECT_EQ(At(), engine::Vector3(start.x + 60, start.y + 20, 0));
    // Lifting the finger ends the drag and stores the place reached, as local coordinates.
    engine::Input::EndTouch(finger);
    Frames(1);
    EXPECT_FALSE(copy->dragging);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AttackButtonXAxisPosition"), start.x + 60);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AttackButtonYAxisPosition"), start.y + 20);
}

}  // namespace

/*
 * Opens the fast travel map from the shrine menu and checks which destinations are locked, which
 * buttons respond and how a journey starts. The highest level unlocked is stored before the map
 * opens, and the buttons, lock images and labels are then read by name. The travel tests check the
 * static direction and scene name that a confirmed journey leaves for the loading code.
 */
#include <gtest/gtest.h>

#include "progression/FastTravelMapPanelScript.h"
#include "tests/progression/ShrineFixture.h"

using shrine_testing::Direction;
using shrine_testing::Prefs;

namespace {

class FastTravel : public shrine_testing::ShrineTest {
protected:
    // Null until OpenMap has run.
    FastTravelMapPanelScript* map = nullptr;

    // The preference is stored before the level is entered, and the panel is looked up only after
    // its tab has been opened and a frame has run.
    void OpenMap(std::string_view level, int highest) {
        Prefs::SetInt("HighestLevelUnlocked", highest);
        EnterAtCheckpoint(level);
        OpenMenu();
        OpenTab("FastTravelButton");
        Frames(1);
        map = Anywhere("FastTravelPanel")->GetComponent<FastTravelMapPanelScript>();
    }
    std::vector<bool> Interactable() {
        std::vector<bool> on;
        for (int i = 0; i < 5; ++i) on.push_back(ButtonOf("FastTravelLevelButton" + std::to_string(i)).interactable);
        return on;
    }
    // There are four locks for five buttons, as button 0 has none. Lock k belongs to button k + 1:
    // with level 4 as the highest, lock 0 is gone and button 1 responds.
    std::vector<bool> Locks() {
        std::vector<bool> shown;
        for (int k = 0; k < 4; ++k) shown.push_back(Shown("FastTravelLevelLockImage" + std::to_string(k)));
        return shown;
    }
};

}  // namespace

// The highest level the save reached is read in a level past it (LegacyDungeon): no button is the current one.
TEST_F(FastTravel, TheLocksFollowTheHighestLevelUnlocked) {
    struct Case {
        int highest;
        std::vector<bool> locks, interactable;
    };
    const Case cases[] = {
        {3, {true, true, true, true}, {true, false, false, false, false}},
        {4, {false, true, true, true}, {true, true, false, false, false}},
        {5, {false, false, true, true}, {true, true, true, false, false}},
        {6, {false, false, false, true}, {true, true, true, true, false}},
        {7, {false, false, false, false}, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highest);
        Prefs::SetInt("HighestLevelUnlocked", c.highest);
        engine::Prefs::SetInt("CurrentLevel", 9);
        // The scene set-up raises the key to the level entered; the map reads it when it starts.
        OpenMap("LegacyDungeon", c.highest);
        // Entering may have changed the key, so it is written again, and Start is called by hand
        // to make the map read it afresh.
        Prefs::SetInt("HighestLevelUnlocked", c.highest);
        map->Start();
        EXPECT_EQ(Locks(), c.locks);
        EXPECT_EQ(Interactable(), c.interactable);
        // A label is shown exactly when its lock is.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Shown("FastTravelLevelLabel" + std::to_string(k)), c.locks[std::size_t(k)]);
    }
}

// Level 7 opens all five buttons, so button 1 is off only because the player already stands in
// CreekGarden.
TEST_F(FastTravel, TheCurrentLevelsButtonIsOff) {
    OpenMap("CreekGarden", 7);
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, false, true, true, true}));
}

// CreekGarden comes before MangleWoods in the build order, so the journey is marked as going to
// the previous level.
TEST_F(FastTravel, BackByTheBuildOrderArrivesAtTheComingBackPlace) {
    OpenMap("MangleWoods", 7);
    ASSERT_TRUE(Tap("FastTravelLevelButton1"));
    EXPECT_TRUE(Shown("FastTravelConfirmPanel"));
    EXPECT_EQ(TextOf("FastTravelConfirmPanelDescription"), "Do you want to travel to CreekGarden?");
    ASSERT_TRUE(Tap("TravelButton"));
    EXPECT_FALSE(ButtonOf("TravelButton").interactable) << "one travel per confirm";
    EXPECT_EQ(LoadLevel::loadLevelType, Direction::PreviousLevel);
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "CreekGarden");
    EXPECT_GT(Plays("FastTravelSFX"), 0);
}

TEST_F(FastTravel, ForwardByTheBuildOrderGoesAsTheNextLevel) {
    OpenMap("CreekGarden", 7);
    // Calls the panel's methods directly, in the order that the buttons would: the panel is given
    // its destination first, then the journey starts.
    map->ShowConfirmPanel("DesertedCastle");
    map->FastTravel();
    EXPECT_EQ(LoadLevel::loadLevelType, Direction::NextLevel);
    EXPECT_EQ(LoadingScreenScript::SceneToLoad, "DesertedCastle");
}

TEST_F(FastTravel, ASceneMissingFromTheBuildIsLocked) {
    // Needs no open map, since the check is static, and no level has been unlocked or entered for
    // it.
    EXPECT_TRUE(FastTravelMapPanelScript::IsLocked("NoSuchLevel"));
}

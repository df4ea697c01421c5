/*
 * Checks how toasts are timed, counted, queued and carried from one scene to the next. Each test
 * calls ShowMessage in a loaded level, moves real time on and reads the panel's state and text
 * back through the fixture's helpers. Texts that wait their turn sit in the static
 * MessagesRecieved, which outlives a scene, so some tests check the queue as well as the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameFixture.h"
#include "app/NotificationCentre.h"
#include "app/SceneNames.h"
#include "platform/audio/Audio.h"

using game_testing::GameTest;

namespace {

struct Toasts : GameTest {
    Toasts() {
        Load("CreekGarden");
        Frames(1);
    }
    // The pointer is tested first, so a scene without a panel counts as "not up" and activeSelf
    // isn't called on null.
    bool Up() { return NotificationCentre::staticPanel && NotificationCentre::staticPanel->activeSelf(); }
    // "(none)" sets a hidden panel apart from a visible one with an empty text. The instance is
    // read only while the panel is up.
    std::string OnScreen() { return Up() ? NotificationCentre::instance->Message->text : std::string("(none)"); }
    // Real seconds from now.
    void RunReal(double seconds) { RunUntilRealtime(engine->clocks().realtime + seconds); }
};

}  // namespace

TEST_F(Toasts, EachLastsThreeAndAHalfRealSecondsAlsoWhilePaused) {
    for (float scale : {1.0f, 0.0f}) {
        engine->SetTimeScale(scale);
        NotificationCentre::ShowMessage("Ad not available");
        EXPECT_EQ(OnScreen(), "Ad not available");
        // 3.45 s and then 0.1 s more put the two checks 0.05 s either side of 3.5 s. The time is
        // real, so a time scale of 0 gives the same result.
        RunReal(3.45);
        EXPECT_TRUE(Up()) << "time scale " << scale;
        RunReal(0.1);
        EXPECT_FALSE(Up()) << "time scale " << scale;
        // Read straight from the instance, since OnScreen would answer "(none)" with the panel
        // down.
        EXPECT_EQ(NotificationCentre::instance->Message->text, "");
    }
}

TEST_F(Toasts, RepeatsCountOnTheShownToastWithoutExtendingIt) {
    NotificationCentre::ShowMessage("Ad not available");
    RunReal(1);
    NotificationCentre::ShowMessage("Ad not available");
    EXPECT_EQ(OnScreen(), "Ad not available x 2");
    NotificationCentre::ShowMessage("Ad not available");
    EXPECT_EQ(OnScreen(), "Ad not available x 3");
    NotificationCentre::ShowMessage("not available");  // a part of the text on screen counts as a repeat
    // The newer, shorter text replaces the one on screen, while the count goes on from 3 to 4.
    EXPECT_EQ(OnScreen(), "not available x 4");
    int counterSounds = 0;
    // The comparison adds 0 or 1 for each play. Four calls give three sounds, because the first
    // showing isn't a repeat.
    for (const auto& play : engine::AudioSystem::Get().plays()) counterSounds += play.clip == "messageCounterSFX";
    EXPECT_EQ(counterSounds, 3);
    // 1 + 2.45 is 3.45 s after the first call. Had a repeat restarted the time, the toast would
    // still be up at the next check, at 3.55 s.
    RunReal(2.45);
    EXPECT_TRUE(Up());
    RunReal(0.1);
    EXPECT_FALSE(Up());
    NotificationCentre::ShowMessage("Ad not available");
    EXPECT_EQ(OnScreen(), "Ad not available");  // a new toast counts afresh
}

TEST_F(Toasts, QueuedInOrderEachForItsOwnTimeAndDuplicatesOnce) {
    NotificationCentre::ShowMessage("first");
    NotificationCentre::ShowMessage("second");
    NotificationCentre::ShowMessage("second");  // queued once
    NotificationCentre::ShowMessage("third");
    // "first" is on screen and no longer waits, so "second" and "third" are left.
    EXPECT_EQ(NotificationCentre::MessagesRecieved.size(), 2u);
    RunReal(3.55);
    EXPECT_EQ(OnScreen(), "second");
    RunReal(3.5);
    EXPECT_EQ(OnScreen(), "third");
    RunReal(3.5);
    EXPECT_FALSE(Up());
    EXPECT_TRUE(NotificationCentre::MessagesRecieved.empty());
}

TEST_F(Toasts, QueuedTextsOutliveTheSceneAndShowWithTheNextCall) {
    NotificationCentre::ShowMessage("first");
    NotificationCentre::ShowMessage("second");
    Load("MangleWoods");  // the toast on screen ends with its scene
    Frames(1);
    EXPECT_FALSE(Up());
    // "second" still waits from the scene before, so it is shown first and "third" goes behind it.
    NotificationCentre::ShowMessage("third");
    EXPECT_EQ(OnScreen(), "second");
    RunReal(3.55);
    EXPECT_EQ(OnScreen(), "third");
}

// The start and loading scenes have no centre: a toast asked there is dropped, so that the same text asked
// later in a level is shown, not counted as a repeat of a text nobody saw.
TEST_F(Toasts, ACallWithoutACentreIsDroppedAndTheSameTextShowsInTheNextLevel) {
    for (std::string_view scene : {scene_names::kEmptyStartScene, scene_names::kLoadingScreenScene}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Frames(1);
        ASSERT_FALSE(NotificationCentre::instance);
        NotificationCentre::ShowMessage("+50 Chings");
        EXPECT_TRUE(NotificationCentre::MessagesRecieved.empty());
        Load("CreekGarden");
        Frames(1);
        NotificationCentre::ShowMessage("+50 Chings");
        EXPECT_EQ(OnScreen(), "+50 Chings");
        // Lets the toast run out, so the next round of the loop starts with nothing on screen.
        RunReal(3.55);
        EXPECT_FALSE(Up());
    }
}

/*
 * Checks two kinds of objects the player uses up through the interact button: story scrolls, whose
 * first reading costs a rewarded ad, and objects that open after a wait on the real clock. Both
 * keep their progress in preferences, so many checks compare a key with what is on screen. A
 * scroll stores its unlock under its own name. A timed object stores its start and end under scene
 * and name together, but its used flag under the name alone, which is why one object can be gone
 * from two scenes.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "player/KiBar.h"
#include "tests/world/QuestFixture.h"
#include "world/StoredEndTime.h"

namespace {

using engine::Prefs;
using quest_testing::QuestTest;
using Interaction = SystemTimeBasedInteraction;

class Scroll : public QuestTest {
protected:
    StoryScrolll& Make(const std::string& name = "Scroll") {
        StoryScrolll& scroll = Built<StoryScrolll>(
            [&]() -> StoryScrolll& { return quest_scenes::BuildStoryScroll(name, {0, 0, 1.5f}); });
        RunSeconds(0.6);  // its delayed start takes the HUD
        return scroll;
    }
    int Rewarded() const {
        int shows = 0;
        // Each matching line adds one. The total covers the whole recording, so a test takes it
        // before and after a press and compares the two.
        for (const std::string& line : services->Recorder().Lines()) shows += line.find("rewarded show") != std::string::npos;
        return shows;
    }
    static int Urami() { return Prefs::GetInt("Urami"); }
    static int Ki() { return Prefs::GetInt("Ki"); }
};

TEST_F(Scroll, TheFirstReadingComesAfterAnAdAndPaysTwiceTheSecondIsFree) {
    // Both currencies start from 0, so the totals below are exactly what the scroll paid.
    Prefs::SetInt("Urami", 0);
    Prefs::SetInt("Ki", 0);
    StoryScrolll& scroll = Make();
    ASSERT_TRUE(Shown(scroll.Canvas)) << "the player stands inside its volume";
    EXPECT_TRUE(Shown(scroll.AdImage));
    ASSERT_TRUE(Tap("InteractButton"));
    // Leaves time for the ad to play and for the panel to open before anything is checked.
    RunSeconds(2.5);
    EXPECT_TRUE(Shown(scroll.StoryPanel));
    EXPECT_FALSE(Shown(scroll.AdImage));
    EXPECT_FALSE(DialoguePanelFade::HudRoot()->activeSelf());
    EXPECT_EQ(Toasts(StoryScrolll::kUnlocked), 1);
    EXPECT_EQ(Urami(), 100);
    EXPECT_EQ(Ki(), 50);
    EXPECT_FALSE(Prefs::HasKey("ScrollWatchedAd")) << "stored at the closing only";

    // Closing is the second half of the unlock: it stores the flag and pays another 100 and 50,
    // which brings the totals to 200 and 100.
    Tap(scroll.CloseButton.get());
    RunSeconds(2.5);
    EXPECT_FALSE(Shown(scroll.StoryPanel));
    EXPECT_TRUE(DialoguePanelFade::HudRoot()->activeSelf());
    EXPECT_EQ(Prefs::GetInt("ScrollWatchedAd"), 1);
    EXPECT_EQ(Urami(), 200);
    EXPECT_EQ(Ki(), 100);
    EXPECT_FALSE(Shown(scroll.Canvas)) << "the prompt waits for the player to come in again";

    // Set by hand in place of walking out of the volume and in again, which is what brings the
    // prompt back.
    scroll.PlayerIsInRange = true;
    Frames(2);
    const int ads = Rewarded();
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_TRUE(Shown(scroll.StoryPanel)) << "free: no ad";
    EXPECT_EQ(Rewarded(), ads);
    Tap(scroll.CloseButton.get());
    RunSeconds(2.5);
    // The totals have not moved since the first closing, so a free reading pays neither at the
    // opening nor at the closing.
    EXPECT_EQ(Urami(), 200);
    EXPECT_EQ(Ki(), 100);
}

TEST_F(Scroll, AnUnlockNotClosedBeforeTheSceneEndsIsLockedAgain) {
    Make();
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(1);
    // The new level starts with the story still open. Since the flag is stored only at the
    // closing, the scroll built next has nothing to read and asks for its ad again.
    StartLevel("LegacyDungeon");
    StoryScrolll& again = Make();
    EXPECT_TRUE(Shown(again.AdImage));
    EXPECT_FALSE(Prefs::HasKey("ScrollWatchedAd"));
}

TEST_F(Scroll, TwoScrollsKeepTheirOwnKeysAndTwoOfOneNameShareOne) {
    // Stored before the scroll is made, because the ad image is decided when it starts. The second
    // scroll looks for its own key, finds none and shows the image.
    Prefs::SetInt("ReadScrollWatchedAd", 1);
    EXPECT_FALSE(Shown(Make("ReadScroll").AdImage));
    EXPECT_TRUE(Shown(Make("OtherScroll").AdImage));
}

class ScrollWithoutAds : public Scroll {
protected:
    // Replaces the inherited set-up to start the level without ads, so it also has to place the
    // player itself: at the origin, facing the scroll 1.5 units ahead.
    void SetUp() override {
        StartLevel("LegacyDungeon", false);
        player->GetComponent<engine::Rigidbody>()->isKinematic = true;
        PutPlayer({0, 0, 0});
        Face({0, 0, 1});
    }
};

TEST_F(ScrollWithoutAds, WithoutAnAdTheScrollStaysClosedAndItsHandlerGoes) {
    StoryScrolll& scroll = Make();
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(0.5);
    EXPECT_EQ(Toasts(RewardAdsManagerScript::kAdNotAvailable), 1);
    EXPECT_FALSE(Shown(scroll.StoryPanel));
    // Its handler went with that event: the next miss is the manager's own.
    RewardAdsManagerScript::OnAdNotAvailable.Raise(*RewardAdsManagerScript::Instance);
    EXPECT_FALSE(Shown(scroll.StoryPanel));
}

// ---- time-gated objects ------------------------------------------------------------------------------------

class TimeGated : public QuestTest {
protected:
    Interaction& Make(const std::string& name = "Stone", bool strong = false) {
        return Built<Interaction>(
            [&]() -> Interaction& { return quest_scenes::BuildTimeGatedObject(name, {0, 0, 1.5f}, strong); });
    }
    static std::string Timer(const Interaction& object) { return object.timerText->text; }
    // The waits are stored against this UTC clock and not against game time, so expected ends have
    // to be worked out from it too.
    engine::DateTime Now() const { return engine->clock().UtcNow(); }
    int CustomActionState() const { return player->GetComponent<engine::Animator>()->GetInteger("CustomActionState"); }
    // The button stays down until it is released, also beyond the end of a test, so each hold
    // needs its matching release.
    static void Hold(bool held) { engine::Input::SetVirtualButton(engine::InputNames::Interact, held); }
    // The timer made to be over, as an ad or a long wait would have it.
    void Finish(Interaction& object) {
        object.DecreaseTime();
        Frames(1);
        ASSERT_TRUE(object.timeFinished);
    }
};

TEST_F(TimeGated, TheFirstPressStartsAFiveMinuteWaitThatTheRealClockRunsDown) {
    Interaction& stone = Make();
    ASSERT_TRUE(Shown(stone.Canvas));
    EXPECT_FALSE(Shown(stone.AdImage));
    const engine::DateTime pressed = Now();
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_EQ(Prefs::GetInt("LegacyDungeonStoneStarted"), 1);
    const auto end = engine::DateTime::ParseBinaryText(Prefs::GetString("LegacyDungeonStoneEndTime"));
    ASSERT_TRUE(end);
    // Ticks are turned into seconds before comparing. The tolerance covers the time that passes
    // between reading the clock and the press.
    EXPECT_NEAR(double(end->ticks - pressed.ticks) / engine::DateTime::kTicksPerSecond, 300, 0.05);
    EXPECT_TRUE(Shown(stone.AdImage));
    EXPECT_TRUE(stone.timerText->gameObject().activeSelf());
    Frames(1);
    // Fractions of a second are dropped, so just under 300 s left already reads as four minutes
    // and 59 seconds.
    EXPECT_EQ(Timer(stone), "00:00:04:59");
    // A still game does not stop it.
    engine::Time::SetTimeScale(0);
    // Sixty seconds at time scale 0 still take a full minute off the timer, from 04:59 to 03:59.
    RunSeconds(60);
    EXPECT_EQ(Timer(stone), "00:00:03:59");
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(stone.timeFinished);
    EXPECT_EQ(Prefs::GetInt("Stone"), 1) << "present until used";
}

TEST_F(TimeGated, OneAdTakesFiveMinutesOffAndTheNextPressPushes) {
    Interaction& stone = Make();
    ASSERT_TRUE(Tap("InteractButton"));
    Frames(1);
    // With a wait running, the same button asks for an ad instead. Five minutes off a five-minute
    // wait leave nothing, so the object is finished at once and the third press pushes it.
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(2.5);
    EXPECT_EQ(Toasts("5 Minutes Decreased"), 1);
    EXPECT_EQ(stone.MinutesReducedText->text, "-5 Minutes");
    EXPECT_TRUE(stone.timeFinished);
    EXPECT_FALSE(Shown(stone.AdImage));
    EXPECT_FALSE(stone.timerText->gameObject().activeSelf());
    ASSERT_TRUE(Tap("InteractButton"));
    EXPECT_EQ(Prefs::GetInt("Stone"), 0);
    EXPECT_TRUE(stone.InteractButtonClicked);
    const engine::Animator* animator = player->GetComponent<engine::Animator>();
    // Read straight after the press, while the animator is still blending, so the push is found as
    // the next state and not the current one.
    EXPECT_TRUE(animator->IsInTransition(0) && animator->GetNextAnimatorStateInfo(0).name() == Interaction::kPushState);
}

struct StoredEndCase {
    const char* name;
    // A function and not a fixed text, because the stored end has to lie before or after the
    // clock's time at the moment the case runs.
    std::function<std::string(engine::DateTime now)> text;
    bool finished;
    bool warned;
};

TEST_F(TimeGated, AStoredEndPastOrUnreadableEndsTheWaitAtTheFirstFrameAndStaysAsItIs) {
    // Text that cannot be read counts as a wait that is over, so the player is not made to wait
    // again, and it is logged as an error.
    const StoredEndCase cases[] = {
        {"an hour ahead", [](engine::DateTime now) { return now.AddSeconds(3600)->ToBinaryText(); }, false, false},
        {"a second ago", [](engine::DateTime now) { return now.AddSeconds(-1)->ToBinaryText(); }, true, false},
        {"unreadable", [](engine::DateTime) { return std::string("soon"); }, true, true},
    };
    int index = 0;
    for (const StoredEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "Stone" + std::to_string(index++);
        const std::string stored = c.text(Now());
        Prefs::SetString("LegacyDungeon" + name + "EndTime", stored);
        Prefs::SetInt("LegacyDungeon" + name + "Started", 1);
        // Starts before the object is made, since the stored end is read during its start.
        engine::LogCapture log;
        Interaction& stone = Make(name);
        EXPECT_EQ(stone.timeFinished, c.finished);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.warned);
        // Neither a finished wait nor an unreadable end may rewrite the stored text.
        EXPECT_EQ(Prefs::GetString("LegacyDungeon" + name + "EndTime"), stored);
        engine::Destroy(&stone.gameObject());
        Frames(1);
    }
}

TEST_F(TimeGated, AStrongObjectBreaksOnlyUnderATwoSecondHold) {
    Interaction& door = Make("Door", true);
    ASSERT_TRUE(Tap("InteractButton"));
    Finish(door);
    // A short press does nothing now, beyond the lean it starts and lets go at once.
    ASSERT_TRUE(Tap("InteractButton"));
    RunSeconds(1);
    EXPECT_FALSE(door.InteractButtonClicked);
    EXPECT_EQ(Prefs::GetInt("Door"), 1);

    // An early release empties the fill and takes the effect off.
    Hold(true);
    Frames(2);
    EXPECT_TRUE(door.isInStrongBreakableAnimation());
    EXPECT_EQ(CustomActionState(), 1);
    EXPECT_NE(door.strongAlmightyEffectsContainer(), nullptr);
    RunSeconds(1);
    Hold(false);
    Frames(2);
    EXPECT_FALSE(door.isInStrongBreakableAnimation());
    // The fill is the progress of the hold. It has to return to 0, or several short holds could
    // add up to a break.
    EXPECT_FLOAT_EQ(door.buttonHoldDownTimeImage->fillAmount(), 0);
    EXPECT_EQ(CustomActionState(), 0);
    EXPECT_EQ(door.strongAlmightyEffectsContainer(), nullptr);

    Hold(true);
    // This hold starts from nothing: had the earlier second been kept, the door would break after
    // about one second more. 1.9 s and 0.12 s make 2.02 s, just past the limit.
    RunSeconds(1.9);
    EXPECT_FALSE(door.InteractButtonClicked) << "at 1.9 s";
    RunSeconds(0.12);
    EXPECT_TRUE(door.InteractButtonClicked) << "at 2.0 s";
    EXPECT_EQ(CustomActionState(), 2) << "the hold ends in the breaking blow";
    EXPECT_EQ(Prefs::GetInt("Door"), 0);
    // Lets go of the virtual button so that it is not still held for whatever runs next.
    Hold(false);
}

TEST_F(TimeGated, OneNameInTwoScenesHasTwoTimersAndOneUsedFlag) {
    Interaction& here = Make("Gate");
    ASSERT_TRUE(Tap("InteractButton"));
    Finish(here);
    ASSERT_TRUE(Tap("InteractButton"));
    ASSERT_EQ(Prefs::GetInt("Gate"), 0);
    StartLevel("MangleWoods");
    engine::Ref<Interaction> there;
    // Built directly and kept in a Ref, because the object removes itself in its first frame and a
    // plain reference to it would be left dangling.
    engine->Build([&] { there = &quest_scenes::BuildTimeGatedObject("Gate", {0, 0, 1.5f}, false); });
    Frames(1);
    EXPECT_FALSE(bool(there)) << "used in one scene, gone in both";
    EXPECT_TRUE(Prefs::HasKey("LegacyDungeonGateEndTime"));
    // The object was gone before a wait could start here, so the second scene never got an end
    // time of its own.
    EXPECT_FALSE(Prefs::HasKey("MangleWoodsGateEndTime"));
}

}  // namespace

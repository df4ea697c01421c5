/*
 * Runs the start scene's services frame by frame and checks when consent, the ads and the
 * publisher SDK start, and what holds them back. Two conditions meet at the ads object: the
 * consent road must have ended and the stored terms flag must be set, and whichever comes last
 * switches it on. Scripts and stored values have to be set before Launch, because it starts the
 * services and loads the scene in one go. The tests then advance frames or scaled time and read
 * the recorded calls, whose positions prove the order.
 */
#include <gtest/gtest.h>

#include "app/services/ConsentRequester.h"
#include "app/services/TessaraController.h"
#include "platform/device/Device.h"
#include "scenes/LaunchServices.h"
#include "tests/app/services/LaunchFixture.h"

namespace {

using engine::Prefs;
using launch_testing::LaunchTest;
using launch_testing::OnlineScripts;

// The start scene's services alone, launched as the build list launches the first scene.
class LaunchOrderTest : public LaunchTest {
protected:
    // Runs no frame itself, so a test can still see the state before the first one. The services
    // come up before the scene load, because the components added there belong to a scene that
    // uses them.
    void Launch() {
        StartServices();
        engine->SetBuildList(engine::BuildList{{"EmptyStartScene", [](engine::Scene& s) { AddStartSceneServices(s); }}});
        engine->LoadSceneNow(0);
    }
    // Reached through the consent requester's instance, so it is valid only after Launch.
    engine::GameObject& AdsObject() const { return *ConsentRequester::instance->AdsScript; }
    // The first-run panel's accept, as it makes it.
    void AcceptTerms() {
        // The flag is stored before the switch is tried. With the consent road already over, this
        // call turns the ads object on at once; otherwise the object stays off until the road
        // ends.
        Prefs::SetInt(ConsentRequester::kPrivacyPanelShown, 1);
        ConsentRequester::SwitchOnAdsObjectIfConsentDone();
    }
    // The calls holding each text come in this order.
    void ExpectOrder(std::initializer_list<std::string_view> texts) const {
        // Starting at -1 lets the first text match call 0. Each index must be strictly greater
        // than the last: 0, 4, 7 passes, while 4, 4 fails, so two texts cannot be satisfied by one
        // call.
        int previous = -1;
        for (std::string_view text : texts) {
            const int at = CallIndex(text);
            EXPECT_GT(at, previous) << text;
            previous = at;
        }
    }
};

TEST_F(LaunchOrderTest, AFreshInstallOfflineEndsTheRoadThenTheAcceptStartsTheMediation) {
    Launch();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1) << "nothing has run yet";
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "consent pending";
    Frames(3);
    EXPECT_TRUE(ConsentRequester::instance->consentDone);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // The failed road leaves the key absent instead of storing 0. The ads are still told 0 further
    // down, so a missing answer counts as not granted.
    EXPECT_FALSE(Prefs::HasKey(ConsentRequester::kConsentGather));
    EXPECT_EQ(ConsentRequester::instance->Canvas->sortingOrder, 0);
    EXPECT_FALSE(AdsObject().activeSelf()) << "the terms are not accepted yet";
    EXPECT_FALSE(Called("ads: init"));

    AcceptTerms();
    EXPECT_TRUE(AdsObject().activeSelf());
    Frames(10);
    ExpectOrder({"consent: update request (underAge=0, debugGeography=eea, testDevice=TEST-DEVICE-HASHED-ID)",
                 "ads: init (appKey=4f1c9a2e7, units=interstitial,rewarded)", "ads: set consent (0)"});
    EXPECT_FALSE(SDKInitialization::Instance->isMediationInitialized) << "offline the start fails";
    EXPECT_FALSE(Called("ads: rewarded load"));
    EXPECT_TRUE(SDKInitialization::Instance->AppOpenIsActive);
    EXPECT_FALSE(Called("bridge: call static")) << "offline the publisher SDK is not started";
}

TEST_F(LaunchOrderTest, TermsAcceptedEarlierTheRoadSwitchesTheAdsOnInTheLaunchOrder) {
    // Replaces the whole script set, so any single script has to be adjusted after this line and
    // before Launch.
    scripts = OnlineScripts();
    Prefs::SetInt(ConsentRequester::kPrivacyPanelShown, 1);
    Launch();
    // With the online scripts the road needs three frames: it is still on after two, and the third
    // both ends it and switches the ads object on.
    Frames(2);
    EXPECT_FALSE(ConsentRequester::instance->consentDone) << "the form road is still on";
    Frames(1);
    EXPECT_TRUE(ConsentRequester::instance->consentDone);
    EXPECT_TRUE(AdsObject().activeSelf()) << "step 5 in the frame the road ended";
    EXPECT_EQ(Prefs::GetInt(ConsentRequester::kConsentGather), 1);
    RunUntilTime(1);
    EXPECT_TRUE(SDKInitialization::Instance->isMediationInitialized);
    ExpectOrder({"consent: can request ads", "ads: init", "ads: set consent (1)", "ads: interstitial load",
                 "ads: rewarded load"});
    // Checked apart from the list above, because the order between the ad loads and the publisher
    // SDK's start is left open. Both only have to come after the ads' init.
    ExpectOrder({"ads: init", "bridge: call static TessaraWrapper.initTessaraSdk"});
    EXPECT_TRUE(Called(engine::Str("bridge: call static TessaraWrapper.initTessaraSdk(activity, \"p3x8c1v6b9n2\", "
                                   "\"2741963058147720\", \"1:583920174635:android:9c4e1a7b2d5f8036\", \"",
                                   engine::Device::appVersion(), "\", \"00000000-0000-0000-0000-000000000000\")")))
        << Calls()[std::size_t(CallIndex("bridge: call static"))];
    EXPECT_TRUE(SDKInitialization::Instance->AppOpenIsActive);
    EXPECT_TRUE(Called("appopen: initialize"));
    // The independent starts.
    for (const char* call : {"remote: check dependencies", "attribution: start", "games: authenticate",
                             "notifications: register channel default_channel"})
        EXPECT_TRUE(Called(call)) << call;
    // Everything outlives the first scene.
    EXPECT_TRUE(AdsObject().scene()->isPersistent());
    for (const char* name : {"ConsentRequester", "RemoteConfigInitial", "RateUsManager", "AttributionStartup",
                             "GamesServiceInit", "NotificationsManager", "TessaraController"})
        EXPECT_TRUE(engine->Find(name)->scene()->isPersistent()) << name;
}

TEST_F(LaunchOrderTest, AnAcceptBeforeTheRoadEndsLeavesTheSwitchToTheRoad) {
    // Stretches the consent update so that the accept after frame 2 falls inside the road. The
    // time scale is still 0 after 2 + 3 = 5 frames and back at 1 after 8, with no second accept
    // needed.
    scripts.consent.timing.frames = 5;
    Launch();
    Frames(2);
    ASSERT_FALSE(ConsentRequester::instance->consentDone);
    AcceptTerms();
    EXPECT_FALSE(AdsObject().activeSelf());
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(AdsObject().activeSelf());
}

TEST_F(LaunchOrderTest, AWithdrawnConsentIsNotPassedOnAsGranted) {
    struct Case {
        const char* name;
        engine::ConsentAnswer answer;
        // An empty value stands for a key that is absent, before and after the launch, which is a
        // different state from a stored 0.
        std::optional<int> before;
        std::optional<int> after;
    };
    using A = engine::ConsentAnswer;
    // Only a grant creates the key. A refusal or a failed update turns a stored 1 into 0 but
    // writes nothing when the key was missing, so the last but one case ends without a key.
    const Case cases[] = {
        {"granted, missing", A::Ok, std::nullopt, 1},
        {"granted, was 0", A::Form, 0, 1},
        {"refused, was 1", A::Denied, 1, 0},
        {"update failed, was 1", A::Fail, 1, 0},
        {"refused, missing stays missing", A::Denied, std::nullopt, std::nullopt},
        {"refused, was 0", A::Denied, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        scripts.consent.answer = c.answer;
        // Stored values go in between the restart and the launch, so that the consent road finds
        // them when it runs.
        if (c.before) Prefs::SetInt(ConsentRequester::kConsentGather, *c.before);
        Prefs::SetInt(ConsentRequester::kPrivacyPanelShown, 1);
        Launch();
        Frames(10);
        ASSERT_TRUE(ConsentRequester::instance->consentDone);
        EXPECT_EQ(Prefs::HasKey(ConsentRequester::kConsentGather), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(Prefs::GetInt(ConsentRequester::kConsentGather), *c.after);
        }
        // Whatever the road left behind must be what the ads receive, with a missing key passed on
        // as 0.
        EXPECT_TRUE(Called(engine::Str("ads: set consent (", c.after.value_or(0) == 1 ? 1 : 0, ")")));
    }
}

TEST_F(LaunchOrderTest, TheAdCooldownFlagTurnsAfterSixtyThenAHundredTwentySecondsOfScaledTime) {
    scripts = OnlineScripts();
    Prefs::SetInt(ConsentRequester::kPrivacyPanelShown, 1);
    Launch();
    Frames(3);
    const double started = engine->clocks().time;  // the ads object's first frame is the next one
    RunUntilTime(started + 30);
    engine->SetTimeScale(0);
    // Frames go by here but scaled time does not. The countdown has used 30 s and still needs the
    // other 30, so a timer on real time or frames could turn the flag too early.
    Frames(600);
    engine->SetTimeScale(1);
    RunUntilTime(started + 59.9);
    EXPECT_FALSE(SDKInitialization::shouldShowAd) << "the countdown stood still at time scale 0";
    RunUntilTime(started + 60.1);
    EXPECT_TRUE(SDKInitialization::shouldShowAd);

    const double shown = engine->clocks().time;
    RewardAdsManagerScript::Instance->ShowAd([] {});
    // The show takes the flag down at once, and the next countdown is 120 s from this show instead
    // of the 60 s after the start.
    EXPECT_FALSE(SDKInitialization::shouldShowAd);
    // A show 30 s later, while the flag is already down, does not restart the countdown.
    RunUntilTime(shown + 30);
    RewardAdsManagerScript::Instance->ShowAd([] {});
    RunUntilTime(shown + 119.9);
    EXPECT_FALSE(SDKInitialization::shouldShowAd);
    // Had the second show restarted the countdown, it would end at shown + 150 and the flag would
    // still be down here.
    RunUntilTime(shown + 120.1);
    EXPECT_TRUE(SDKInitialization::shouldShowAd);
}

}  // namespace

/*
 * Checks when a trigger volume shows an interstitial ad and which next allowed time it leaves in
 * Prefs. All volumes share that one stored time, so an ad from one holds back the others. SetUpAds
 * prepares the services, the ads object and a tagged player, and Volume adds a trigger. Most tests
 * then call OnBodyEntered directly, while the last one lets the physics step find the overlap.
 */
#include <gtest/gtest.h>

#include "app/services/TriggerInterstitialAd.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scenes/LaunchServices.h"
#include "tests/app/services/LaunchFixture.h"

namespace {

using engine::Prefs;
using launch_testing::LaunchTest;
using launch_testing::OnlineScripts;

class InterstitialTest : public LaunchTest {
protected:
    // Rebuilds the scripts, the ads object and the player each time, because after RestartEngine
    // the old pointers lead into a destroyed engine. Scripts a test changed beforehand are lost
    // here.
    void SetUpAds(bool fill = true) {
        scripts = OnlineScripts();
        scripts.mediation.fill = fill;
        StartServices();
        ads = MakeAdsObject();
        player = &Object("Player");
        player->SetTag("Player");
        Frames(5);
    }
    // The frame lets the new component start before a body enters it.
    TriggerInterstitialAd* Volume(const char* name) {
        auto* volume = Object(name).AddComponent<TriggerInterstitialAd>();
        Frames(1);
        return volume;
    }
    int Shows() const {
        int n = 0;
        // rfind with position 0 is a prefix test, so only lines that begin with this text count.
        for (const auto& line : Calls()) n += line.rfind("ads: interstitial show", 0) == 0;
        return n;
    }
    engine::DateTime Now() const { return engine->clock().UtcNow(); }
    std::string In(double seconds) const { return Now().AddSeconds(seconds)->ToDateText(); }

    AdsObject ads;
    engine::GameObject* player = nullptr;
};

TEST_F(InterstitialTest, TwoVolumesThirtySecondsApartShowOneAdInTenMinutes) {
    SetUpAds();
    auto* first = Volume("TriggerA");
    auto* second = Volume("TriggerB");
    first->OnBodyEntered(*player);
    EXPECT_EQ(Shows(), 1);
    EXPECT_TRUE(AppOpenAdManager::Instance->isshowingad);
    // No frame has run since the volume was entered, so the clock has not moved and In(600) gives
    // exactly the stored text.
    EXPECT_EQ(Prefs::GetString(TriggerInterstitialAd::kInterstitialAdNextTimeActive), In(600));
    engine->RunSeconds(30);
    second->OnBodyEntered(*player);
    EXPECT_EQ(Shows(), 1);
    // 30 + 568 puts the clock 598 s after the first ad.
    engine->RunSeconds(570 - 2);
    second->OnBodyEntered(*player);
    EXPECT_EQ(Shows(), 1) << "2 s before the stored time";
    // Now 599.5 s have passed, and the missing 0.5 s is inside the margin.
    engine->RunSeconds(1.5);
    second->OnBodyEntered(*player);
    EXPECT_EQ(Shows(), 2) << "within the 1 s margin";
}

TEST_F(InterstitialTest, TheStoredNextTimeDecides) {
    struct Case {
        const char* name;
        std::optional<double> storedIn;  // seconds from now; none: missing
        const char* storedText;          // used when storedIn is none and this is set
        bool shown;
        bool warned;
    };
    const Case cases[] = {
        {"missing", std::nullopt, nullptr, true, false},
        {"2 s ahead", 2, nullptr, false, false},
        {"0.5 s ahead", 0.5, nullptr, true, false},
        {"in the past", -3600, nullptr, true, false},
        {"unreadable text reads as now", std::nullopt, "2026-01-01 00:00:00", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUpAds();
        // Written after RestartEngine, which replaces the store. When a case sets neither field,
        // the key stays absent, which is the missing case.
        if (c.storedIn) Prefs::SetString(TriggerInterstitialAd::kInterstitialAdNextTimeActive, In(*c.storedIn));
        else if (c.storedText) Prefs::SetString(TriggerInterstitialAd::kInterstitialAdNextTimeActive, c.storedText);
        auto* volume = Volume("Trigger");
        // Opened just before the entry, so warnings from the start-up cannot satisfy the check.
        engine::LogCapture log;
        volume->OnBodyEntered(*player);
        EXPECT_EQ(Shows(), c.shown ? 1 : 0);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "not a date"), c.warned);
        if (c.shown) {
            EXPECT_EQ(Prefs::GetString(TriggerInterstitialAd::kInterstitialAdNextTimeActive), In(600));
        }
    }
}

TEST_F(InterstitialTest, TheNextTimeIsStoredEvenWhenNoAdCanBeShown) {
    struct Case {
        const char* name;
        bool fill;
        bool initialized;
        bool loadAsked;
    };
    for (const Case& c : {Case{"no ad ready: a load", false, true, true},
                          Case{"mediation not started: nothing", true, false, false}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        SetUpAds(c.fill);
        // Set by hand after the start-up frames, so in the second case an ad may be had but the
        // flag alone stops both the show and the load.
        ads.sdk->isMediationInitialized = c.initialized;
        auto* volume = Volume("Trigger");
        // Drops the calls made during start-up, so a load found below was asked for by this entry.
        services->Recorder().Clear();
        volume->OnBodyEntered(*player);
        EXPECT_EQ(Shows(), 0);
        EXPECT_EQ(Called("ads: interstitial load"), c.loadAsked);
        EXPECT_EQ(Prefs::GetString(TriggerInterstitialAd::kInterstitialAdNextTimeActive), In(600));
    }
}

// The remote value counts minutes: 5,000,000,000 divided by about 525,960 a year gives the 9,500
// years. Added to the clock's date this overflows, and the ten-minute default is stored instead.
// SetUpAds is not used because it would replace the scripts and lose the remote value.
TEST_F(InterstitialTest, ARemoteIntervalPastTheLastDateSpacesByTheDefault) {
    scripts = OnlineScripts();
    // Within the span of the date range, but not from today: about 9,500 years.
    scripts.remote.remoteValues = {{"RQT527_interstitial_timer", "5000000000"}};
    StartServices();
    ads = MakeAdsObject();
    // Brings the fetched value into the game during the frames below, so it has to exist before
    // the volume is entered.
    Object("RemoteConfigInitial").AddComponent<RemoteConfigInitial>();
    player = &Object("Player");
    player->SetTag("Player");
    Frames(10);
    auto* volume = Volume("Trigger");
    engine::LogCapture log;
    volume->OnBodyEntered(*player);
    EXPECT_EQ(Shows(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "past the last date"));
    EXPECT_EQ(Prefs::GetString(TriggerInterstitialAd::kInterstitialAdNextTimeActive), In(600));
}

TEST_F(InterstitialTest, OnlyTheTaggedBodyFiresTheVolume) {
    SetUpAds();
    auto& enemy = Object("Enemy");
    enemy.SetTag("Enemy");
    Volume("Trigger")->OnBodyEntered(enemy);
    EXPECT_EQ(Shows(), 0);
    // The tag must be checked before the time is stored, or an enemy passing through would hold
    // back the player's ad for ten minutes.
    EXPECT_FALSE(Prefs::HasKey(TriggerInterstitialAd::kInterstitialAdNextTimeActive));
}

TEST_F(InterstitialTest, ThePlayerWalkingOutThroughTheVolumeBesideTheExitAsksOnce) {
    SetUpAds();
    auto& exit = Object("NextLevelExit");
    AddInterstitialTrigger(exit);
    // The body needs a collider here, since the entry comes from the physics step and not from a
    // direct call.
    player->AddComponent<engine::CapsuleCollider>();
    player->transform().SetPosition({0, 1, -12});
    // Towards the exit at 6 m/s, through the volume and back again within the ten minutes.
    for (int frame = 0; frame < 240; ++frame) {
        // 120 frames of 0.1 take the player from z = -12 to 0, and 120 more take it back. At 60
        // frames a second that is 4 s, so the second crossing falls well inside the spacing.
        player->transform().Translate({0, 0, frame < 120 ? 0.1f : -0.1f});
        engine->Step();
    }
    EXPECT_EQ(Shows(), 1);
}

}  // namespace

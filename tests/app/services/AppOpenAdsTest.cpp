/*
 * Plays launches and returns to the foreground, and counts the app-open show and load calls that
 * the recorder holds. Launch brings up the services and the ads object and runs the first frames.
 * A test then pauses the application or shows a rewarded ad, and compares the counts with those of
 * the launch.
 */
#include <gtest/gtest.h>

#include "platform/store/Prefs.h"
#include "tests/app/services/LaunchFixture.h"

namespace {

using launch_testing::LaunchTest;
using launch_testing::OnlineScripts;

class AppOpenAdsTest : public LaunchTest {
protected:
    // A launch with the ads object on; on a later launch the app-open ad at launch is shown and dismissed.
    void Launch(bool firstLaunch) {
        // Has to be stored before the ads object exists. RestartEngine installs an empty store, so
        // without this line every launch would count as the first.
        if (!firstLaunch) engine::Prefs::SetInt(AppOpenAdManager::kIsFirstTimeAppOpen, 1);
        StartServices();
        ads = MakeAdsObject();
        Frames(10);
    }
    int Count(std::string_view call) const {
        int n = 0;
        for (const auto& line : Calls()) n += line.find(call) != std::string::npos;
        return n;
    }
    int Shows() const { return Count("appopen: show"); }
    int Loads() const { return Count("appopen: load"); }

    AdsObject ads;
};

TEST_F(AppOpenAdsTest, TheStartReleasesTheLoadingScreen) {
    StartServices();
    ads = MakeAdsObject();
    // Switching the object on runs its creation hooks, which leave the flag down; the first frame
    // raises it.
    EXPECT_FALSE(ads.sdk->AppOpenIsActive);
    Frames(1);
    EXPECT_TRUE(ads.sdk->AppOpenIsActive);
}

TEST_F(AppOpenAdsTest, NoAdOnTheFirstLaunchNorOnItsReturnsWhileLoadsSucceed) {
    scripts = OnlineScripts();
    Launch(true);
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(AppOpenAdManager::kIsFirstTimeAppOpen), 1);
    EXPECT_TRUE(ads.appOpen->isAppOpenAdLoaded);
    // The stored flag is already 1 and an ad is loaded, yet this return shows none, so the first
    // launch counts as such for the whole run.
    engine->PauseApplication(30);
    Frames(5);
    EXPECT_EQ(Shows(), 0);
}

TEST_F(AppOpenAdsTest, ForegroundReturnsOfALaterLaunch) {
    struct Case {
        const char* name;
        double awaySeconds;
        bool fromRewardedAd;
        int showsAfter;   // the launch ad counts one
        int newLoads;     // app-open loads after the return
    };
    // A plain return adds one show to the launch ad, giving 2. The last case is away for 14,401
    // seconds, one second past the limit.
    const Case cases[] = {
        {"a plain return shows the reloaded ad, then reloads", 60, false, 2, 1},
        {"a return from our own rewarded ad shows none", 0, true, 1, 0},
        {"an ad held past its 4 hours is not shown and not reloaded", 4 * 3600 + 1, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        scripts = OnlineScripts();
        Launch(false);
        ASSERT_EQ(Shows(), 1) << "the launch ad";
        ASSERT_TRUE(ads.appOpen->startAppopen);
        ASSERT_TRUE(ads.appOpen->IsOpenAppAdAvailable()) << "reloaded after its dismissal";
        // Taken after the reload that follows the launch ad, so that only loads caused by the
        // return are counted.
        const int loadsBefore = Loads();
        if (c.fromRewardedAd) {
            ASSERT_TRUE(services->Mediation().IsRewardedAvailable());
            // The ad itself takes the application away and back through the pause hook set in
            // StartServices, so no PauseApplication call is needed.
            ads.rewarded->ShowAd([] {});
        } else {
            engine->PauseApplication(c.awaySeconds);
        }
        Frames(5);
        EXPECT_EQ(Shows(), c.showsAfter);
        EXPECT_FALSE(ads.appOpen->isshowingad);
        EXPECT_EQ(Loads() - loadsBefore, c.newLoads);
    }
}

TEST_F(AppOpenAdsTest, AFailedLoadStopsTheLaunchAdAndTheNextReturnAsksAgain) {
    scripts = OnlineScripts();
    scripts.appOpen.fill = false;
    Launch(false);
    EXPECT_EQ(Shows(), 0);
    EXPECT_TRUE(ads.appOpen->startAppopen);
    EXPECT_FALSE(ads.appOpen->showAddAPPCoroutine.running()) << "stopped by the failure";
    const int loadsBefore = Loads();
    // Fill is still off, so the return gets as far as one new load and has nothing to show.
    engine->PauseApplication(60);
    Frames(2);
    EXPECT_EQ(Loads(), loadsBefore + 1);
    EXPECT_EQ(Shows(), 0);
}

}  // namespace

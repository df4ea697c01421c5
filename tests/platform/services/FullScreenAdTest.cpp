/*
 * Full-screen ads are shown on scripted services, and each callback and each pause or resume of
 * the app lands in one list of events, so their order can be compared as a whole. Nothing is
 * answered inside a call: Deliver hands out one round of queued answers, Drain goes on until none
 * are left, and Take returns the events so far and empties the list. AdRig brings the mediation to
 * the point where both ad formats are loaded, while app-open ads are loaded and wired by their own
 * helpers. The last tests cover used-up ads, expiry and loads that come too early or find no ad.
 */
#include <gtest/gtest.h>

#include "tests/platform/services/ServiceTestSupport.h"

namespace engine {
namespace {

using testing_support::AllGoodScripts;
using testing_support::ServiceRig;

using Lines = std::vector<std::string>;

// An ad that stays up for two deliveries, shown from a started mediation with an ad loaded.
struct AdRig : ServiceRig {
    // The scripts are built before the base class exists, which works because Scripts is static
    // and touches no member. The callbacks set below capture this, so a rig has to stay where it
    // was made.
    explicit AdRig(bool rewardGranted = true) : ServiceRig(Scripts(rewardGranted)) {
        auto& ads = services->Mediation();
        ads.Init("key", {{AdFormat::Interstitial, "i-unit"}, {AdFormat::Rewarded, "r-unit"}});
        // The start has to be finished before the loads are asked for, since a load before that is
        // refused. The second Drain then brings both ads in.
        Drain();
        ads.LoadRewarded();
        ads.LoadInterstitial();
        Drain();
        // The data can be missing, in which case the line is the bare word without an ad unit.
        ads.onImpression = [this](const auto& data) { events.push_back(data ? "impression " + data->adUnit : "impression"); };
        ads.rewarded.onDisplayed = [this](const auto&) { events.push_back("displayed"); };
        ads.rewarded.onRewarded = [this](const RewardPlacement& placement, const auto&) {
            events.push_back("rewarded " + placement.name);
        };
        ads.rewarded.onHidden = [this](const auto&) { events.push_back("hidden"); };
        ads.rewarded.onDisplayFailed = [this](const auto&, const auto&) { events.push_back("display failed"); };
        ads.interstitial.onDisplayed = [this](const auto&) { events.push_back("displayed"); };
        ads.interstitial.onShowSucceeded = [this](const auto&) { events.push_back("show succeeded"); };
        ads.interstitial.onHidden = [this](const auto&) { events.push_back("hidden"); };
        ads.interstitial.onDisplayFailed = [this](const auto&, const auto&) { events.push_back("display failed"); };
        // Throws away whatever start and loading left behind, so a test begins with an empty list.
        Take();
    }
    static ServiceScripts Scripts(bool rewardGranted) {
        ServiceScripts scripts = AllGoodScripts();
        scripts.mediation.rewardGranted = rewardGranted;
        // With 2 frames an ad appears in the first delivery after the show, stays through the
        // second and closes in the third.
        scripts.mediation.adFrames = 2;
        scripts.appOpen.adFrames = 2;
        return scripts;
    }
};

// The callbacks keep a reference to the rig, so it has to live as long as the ad can still raise
// them.
void WireAppOpen(ServiceRig& rig, const std::shared_ptr<AppOpenAd>& ad) {
    ad->onPresented = [&rig] { rig.events.push_back("presented"); };
    ad->onImpression = [&rig] { rig.events.push_back("impression"); };
    ad->onPaid = [&rig](const AdValue& value) { rig.events.push_back("paid " + value.currencyCode); };
    ad->onDismissed = [&rig] { rig.events.push_back("dismissed"); };
    ad->onFailedToPresent = [&rig](const ServiceError&) { rig.events.push_back("failed to present"); };
}

std::shared_ptr<AppOpenAd> LoadAppOpen(ServiceRig& rig) {
    std::shared_ptr<AppOpenAd> loaded;
    // The callback writes to a local variable, so the queue is drained before returning, while
    // that variable still exists. If the load fails the result is null and nothing is wired.
    rig.services->AppOpenAds().Load("unit", [&](std::shared_ptr<AppOpenAd> ad, const auto&) { loaded = ad; });
    rig.Drain();
    if (loaded) WireAppOpen(rig, loaded);
    return loaded;
}

// One way to show an ad, with the exact lines expected from the first and the third delivery after
// it.
struct ShowCase {
    const char* name;
    bool rewardGranted;
    std::function<void(AdRig&)> show;
    Lines shown;   // the delivery after the show
    Lines closed;  // the ad's frames later
};

// The app is paused only after the ad's display and impression lines. On closing, a granted reward
// comes first, then the resume, then the hidden or dismissed notice, so code that handles the
// closing already runs in a resumed app.
TEST(FullScreenAds, PauseTheAppWhileShownAndResumeInTheDocumentedOrder) {
    // Lives outside the table because the app-open case captures it by reference and fills it when
    // its turn comes.
    std::shared_ptr<AppOpenAd> appOpen;
    const std::vector<ShowCase> cases = {
        {"rewarded, granted", true, [](AdRig& rig) { rig.services->Mediation().ShowRewarded("Revive"); },
         {"displayed", "impression r-unit", "pause(1)"}, {"rewarded Revive", "pause(0)", "hidden"}},
        {"rewarded, closed", false, [](AdRig& rig) { rig.services->Mediation().ShowRewarded(); },
         {"displayed", "impression r-unit", "pause(1)"}, {"pause(0)", "hidden"}},
        {"interstitial", true, [](AdRig& rig) { rig.services->Mediation().ShowInterstitial(); },
         {"displayed", "show succeeded", "impression i-unit", "pause(1)"}, {"pause(0)", "hidden"}},
        {"app-open", true,
         [&appOpen](AdRig& rig) {
             // Loading drains the queue itself but adds no event, so the list is still empty when
             // the show is asked for. The assertion after it leaves only this lambda, not the
             // whole test.
             appOpen = LoadAppOpen(rig);
             ASSERT_TRUE(appOpen);
             appOpen->Show();
             appOpen.reset();  // a shown ad is held until it is dismissed; the resume must still come
         },
         {"presented", "impression", "paid USD", "pause(1)"}, {"pause(0)", "dismissed"}},
    };
    for (const auto& showCase : cases) {
        SCOPED_TRACE(showCase.name);
        AdRig rig(showCase.rewardGranted);
        showCase.show(rig);
        // The show call itself raises nothing; its first lines wait for the next delivery.
        EXPECT_EQ(rig.Take(), Lines{});
        rig.Deliver();
        EXPECT_EQ(rig.Take(), showCase.shown);
        rig.Deliver();
        EXPECT_EQ(rig.Take(), Lines{}) << "closed before its frames";
        rig.Deliver();
        EXPECT_EQ(rig.Take(), showCase.closed);
        // Zero rounds means the closed ad has left nothing in the queue.
        EXPECT_EQ(rig.Drain(), 0);
    }
}

TEST(FullScreenAds, AShowWithoutAnAdFailsWithoutPausing) {
    AdRig rig;
    auto& ads = rig.services->Mediation();
    ads.ShowRewarded();
    rig.Drain();
    EXPECT_FALSE(ads.IsRewardedAvailable()) << "a shown ad is used up";
    ads.ShowInterstitial();
    rig.Drain();
    // Clears the lines of the two successful shows, so the last check sees the failed ones alone.
    rig.Take();

    ads.ShowRewarded();
    ads.ShowInterstitial();
    rig.Drain();
    // The whole list is compared, so a pause or resume around a failed show would break the test.
    EXPECT_EQ(rig.Take(), (Lines{"display failed", "display failed"}));
}

TEST(FullScreenAds, AppOpenAdExpiresFourHoursAfterItsLoadAndShowsOnce) {
    ServiceRig rig(AllGoodScripts());
    auto fresh = LoadAppOpen(rig);
    ASSERT_TRUE(fresh);
    // One second before the end of its lifetime the ad still counts as fresh; the second half of
    // the test goes one second past it.
    rig.clock.Advance(AppOpenAd::kLifetimeSeconds - 1);
    EXPECT_FALSE(fresh->IsExpired());
    fresh->Show();
    rig.Drain();
    EXPECT_EQ(rig.Take(), (Lines{"presented", "impression", "paid USD", "pause(1)", "pause(0)", "dismissed"}));
    // The same ad object again: having been shown once, it fails without a pause.
    fresh->Show();
    rig.Drain();
    EXPECT_EQ(rig.Take(), Lines{"failed to present"});

    // Its lifetime counts from its own load, although the clock has already moved on by nearly one
    // lifetime.
    auto stale = LoadAppOpen(rig);
    rig.clock.Advance(AppOpenAd::kLifetimeSeconds + 1);
    EXPECT_TRUE(stale->IsExpired());
    stale->Show();
    rig.Drain();
    EXPECT_EQ(rig.Take(), Lines{"failed to present"});
}

TEST(AdMediation, LoadsNeedACompletedStartAndFill) {
    // A plain rig instead of AdRig, because the start and the loads are what is tested here.
    ServiceRig rig(AllGoodScripts());
    auto& ads = rig.services->Mediation();
    std::vector<std::string> answers;
    ads.onInitializationCompleted = [&] { answers.push_back("started"); };
    ads.rewarded.onLoaded = [&](const AdInfo& info) { answers.push_back("loaded " + info.adUnit); };
    ads.rewarded.onLoadFailed = [&](const ServiceError& error) { answers.push_back(error.message); };

    // Asked in the same frame as the start: the start lands first, the load was still too early.
    ads.Init("key", {{AdFormat::Rewarded, "r-unit"}});
    ads.LoadRewarded();
    rig.Drain();
    EXPECT_FALSE(ads.IsRewardedAvailable());
    ads.LoadRewarded();
    rig.Drain();
    EXPECT_TRUE(ads.IsRewardedAvailable());
    // The script is changed on the running service. The failed load that follows also takes away
    // the ad loaded before, so none is available afterwards.
    ads.Script().fill = false;
    ads.LoadRewarded();
    rig.Drain();
    EXPECT_FALSE(ads.IsRewardedAvailable());
    EXPECT_EQ(answers, (Lines{"started", "Mediation is not initialised", "loaded r-unit", "No ads to show"}));
}

}  // namespace
}  // namespace engine

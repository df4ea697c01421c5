#include <gtest/gtest.h>

#include "app/ChingsAndDivineChings.h"
#include "tests/app/services/LaunchFixture.h"

namespace {

using launch_testing::LaunchTest;
using launch_testing::OnlineScripts;

// A claimant as every rewarded offer of the game makes its claim: a self-removing not-available handler, then
// ShowAd with the grant as the success action, and no grant anywhere else.
class FixtureClaimant : public engine::Component {
public:
    int granted = 0;
    int notAvailable = 0;
    // A claim that pays currency pays it through the wallet, in the success action only.
    int chingsReward = 0;

    void Claim() {
        RewardAdsManagerScript::OnAdNotAvailable.Add(this, &FixtureClaimant::RemoveOnAdNotAvailable);
        engine::Ref<FixtureClaimant> self = this;
        RewardAdsManagerScript::Instance->ShowAd([self] {
            if (!self) return;
            ++self->granted;
            if (self->chingsReward == 0) return;
            if (auto* wallet = self->GetComponent<ChingsAndDivineChings>()) wallet->IncreaseChings(self->chingsReward);
        });
    }
    void RemoveOnAdNotAvailable(RewardAdsManagerScript&) {
        ++notAvailable;
        RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &FixtureClaimant::RemoveOnAdNotAvailable);
    }
};

class RewardedAdsTest : public LaunchTest {
protected:
    // The ads object on and the mediation started, with a rewarded ad loaded when the script fills.
    void StartMediation() {
        StartServices();
        MakeToastCentre();
        ads = MakeAdsObject();
        Frames(5);
        ASSERT_TRUE(ads.sdk->isMediationInitialized);
        claimant = Object("Claimant").AddComponent<FixtureClaimant>();
    }
    int Loads() const {
        int n = 0;
        for (const auto& line : Calls()) n += line == "ads: rewarded load";
        return n;
    }
    bool ToastAsked() const { return ToastShown() == RewardAdsManagerScript::kAdNotAvailable; }

    AdsObject ads;
    FixtureClaimant* claimant = nullptr;
};

TEST_F(RewardedAdsTest, ARewardGrantsOnceAndSetsTheTimeScaleBeforeTheGrant) {
    scripts = OnlineScripts();
    StartMediation();
    ASSERT_TRUE(ads.rewarded->isRewardedAdAvailable());
    engine->SetTimeScale(0);  // a claim from a paused menu
    float scaleAtGrant = -1;
    RewardAdsManagerScript::Instance->ShowAd([&] {
        scaleAtGrant = engine::Time::timeScale();
        ++claimant->granted;
    });
    EXPECT_TRUE(AppOpenAdManager::Instance->isshowingad);
    EXPECT_FALSE(SDKInitialization::shouldShowAd);
    Frames(5);
    EXPECT_EQ(claimant->granted, 1);
    EXPECT_FLOAT_EQ(scaleAtGrant, 1);
    EXPECT_FALSE(AppOpenAdManager::Instance->isshowingad) << "the return from our own ad clears the mark";

    // The SDK repeats the reward of the same show: no second grant.
    services->Mediation().rewarded.onRewarded({"DefaultRewardedVideo", "Reward", 1}, {});
    EXPECT_EQ(claimant->granted, 1);

    // The claim protocol end to end, and the next show's reward grants again.
    Frames(3);
    claimant->Claim();
    Frames(5);
    EXPECT_EQ(claimant->granted, 2);
    EXPECT_EQ(claimant->notAvailable, 0);
}

TEST_F(RewardedAdsTest, ARewardThatPaysChingsPaysThroughTheWalletOnlyWhenGranted) {
    struct Case {
        const char* name;
        bool fill, reward;
        int chings;
    };
    for (const Case& c : {Case{"granted", true, true, 225}, Case{"closed", true, false, 200},
                          Case{"no ad", false, true, 200}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        scripts = OnlineScripts();
        scripts.mediation.fill = c.fill;
        scripts.mediation.rewardGranted = c.reward;
        StartMediation();
        claimant->gameObject().AddComponent<ChingsAndDivineChings>();
        claimant->chingsReward = 25;
        Frames(1);  // the wallet's first frame makes the balance
        claimant->Claim();
        Frames(5);
        EXPECT_EQ(engine::Prefs::GetInt("Chings"), c.chings);
    }
}

TEST_F(RewardedAdsTest, ACloseWithoutRewardGrantsNothing) {
    scripts = OnlineScripts();
    scripts.mediation.rewardGranted = false;
    StartMediation();
    const int loadsBefore = Loads();
    engine->SetTimeScale(0.5f);
    claimant->Claim();
    Frames(5);
    EXPECT_EQ(claimant->granted, 0);
    EXPECT_EQ(claimant->notAvailable, 0);
    EXPECT_FALSE(ToastAsked());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "only a reward touches the time scale";
    EXPECT_EQ(Loads(), loadsBefore + 1) << "a close asks for a new load";
}

TEST_F(RewardedAdsTest, WithoutAReadyAdTheToastAndTheEventAndNoGrant) {
    struct Case {
        const char* name;
        bool network;
        bool fill;
        bool loadAsked;
    };
    const Case cases[] = {
        {"offline with an ad loaded", false, true, false},
        {"online without an ad", true, false, true},
        {"offline without an ad", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        scripts = OnlineScripts();
        scripts.mediation.fill = c.fill;
        StartMediation();
        services->Web().Script().network = c.network;
        const int loadsBefore = Loads();
        // Two stale claimants' handlers: each runs once and removes itself.
        auto* other = Object("Other").AddComponent<FixtureClaimant>();
        RewardAdsManagerScript::OnAdNotAvailable.Add(other, &FixtureClaimant::RemoveOnAdNotAvailable);
        claimant->Claim();
        EXPECT_EQ(claimant->notAvailable, 1);
        EXPECT_EQ(other->notAvailable, 1);
        EXPECT_TRUE(ToastAsked());
        EXPECT_EQ(Loads() - loadsBefore, c.loadAsked ? 1 : 0);
        Frames(5);
        EXPECT_EQ(claimant->granted, 0);
        RewardAdsManagerScript::OnAdNotAvailable.Raise(*ads.rewarded);
        EXPECT_EQ(claimant->notAvailable, 1) << "the handler removed itself";
    }
}

TEST_F(RewardedAdsTest, TheKeptActionRunsOncePerShowAndAgainForAShowWithoutOne) {
    scripts = OnlineScripts();
    StartMediation();
    int first = 0, second = 0;
    RewardAdsManagerScript::Instance->ShowAd([&] { ++first; });
    // A second claim while the first ad is up finds no ad: the not-available road leaves the kept action.
    RewardAdsManagerScript::Instance->ShowAd([&] { ++second; });
    Frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // A show started without an action of its own runs the kept one again.
    Frames(3);
    ASSERT_TRUE(ads.rewarded->isAdReadyMine);
    ads.rewarded->showRewardedVideoAd();
    Frames(5);
    EXPECT_EQ(first, 2);
}

TEST_F(RewardedAdsTest, AdCompletedIsHeardOneFrameLater) {
    scripts = OnlineScripts();
    StartMediation();
    int heard = 0;
    RewardAdsManagerScript::OnAdCompleted.Add(claimant, std::function<void(RewardAdsManagerScript&)>(
                                                            [&](RewardAdsManagerScript&) { ++heard; }));
    ads.rewarded->AdCompleted();
    EXPECT_EQ(heard, 0);
    Frames(1);
    EXPECT_EQ(heard, 1);
    Frames(3);
    EXPECT_EQ(heard, 1) << "no rewarded callback raises it";
}

}  // namespace

/*
 * Starts the game's services from scripted answers and checks what the analytics and attribution
 * sides record. The tests cover the ad impression after a rewarded ad, the pair of events behind
 * each milestone, and the mediation consent that follows a tracking answer. Scripts are set ahead
 * of StartServices because the hub is constructed from them, and a table whose cases differ in
 * scripts restarts the engine for each case.
 */
#include <gtest/gtest.h>

#include "app/services/AttributionEventsManager.h"
#include "app/services/AttributionStartup.h"
#include "tests/app/services/LaunchFixture.h"

namespace {

using launch_testing::LaunchTest;
using launch_testing::OnlineScripts;

class AnalyticsAndAttributionTest : public LaunchTest {
protected:
    // Gives the first event of that name, or null when none was sent. The pointer leads into the
    // hub's own list, so it must be read before RestartEngine drops the services.
    const engine::AnalyticsEvent* Event(std::string_view name) const {
        for (const auto& event : services->Analytics().Events())
            if (event.name == name) return &event;
        return nullptr;
    }
};

TEST_F(AnalyticsAndAttributionTest, AnImpressionSendsAdImpressionWithItsSixParametersInOrder) {
    struct Case {
        const char* name;
        bool described;
        std::optional<double> revenue;
        bool sent;
        const char* value;
    };
    // Without revenue the value parameter is still sent, as empty text, so the count stays at six.
    // Without impression data no event goes out, although a revenue is scripted.
    const Case cases[] = {
        {"with revenue", true, 0.012, true, "0.012"},
        // The shortest decimal that reads back to the same revenue, never in exponent form.
        {"small revenue", true, 0.00001, true, "0.00001"},
        {"revenue of many digits", true, 0.000123456789012, true, "0.000123456789012"},
        {"large revenue", true, 1234567.25, true, "1234567.25"},
        {"without revenue", true, std::nullopt, true, ""},
        {"without impression data", false, 0.012, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        // RestartEngine leaves the scripts member as the last case set it, so each case begins
        // again from the online answers.
        scripts = OnlineScripts();
        scripts.mediation.describeImpressions = c.described;
        scripts.mediation.revenue = c.revenue;
        StartServices();
        AdsObject ads = MakeAdsObject();
        Frames(5);
        ads.rewarded->ShowAd([] {});
        Frames(1);
        const engine::AnalyticsEvent* event = Event("AD_IMPRESSION");
        // Checked in both directions, so the skip below is reached only by a case that expects no
        // event.
        ASSERT_EQ(event != nullptr, c.sent);
        if (!event) continue;
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"ad_platform", std::string(SDKInitialization::kAdPlatformName)},
            {"ad_source", "scripted"},
            {"ad_unit_name", services->Config().Get(engine::service_keys::kRewardedUnit)},
            {"ad_format", "scripted_rewarded"},
            {"currency", "USD"},
            {"value", c.value},
        };
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(event->parameters.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(event->parameters[i].name, expected[i].first);
            EXPECT_EQ(engine::AnalyticsValueText(event->parameters[i].value), expected[i].second);
        }
    }
}

TEST_F(AnalyticsAndAttributionTest, EachMilestoneSendsItsTokenEventAndAnAnalyticsMirror) {
    using M = AttributionEventsManager::Milestone;
    struct Case {
        M milestone;
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {M::FinishedTutorial, "finish_tutorial", "User  finishes the tutorial."},
        {M::ReachLevel15, "reach_level15", "User  gets to level 15"},
        {M::ReachLevel20, "reach_level20", "User  gets to level 20"},
        {M::ReachLevel30, "reach_level30", "User  gets to level 30"},
    };
    // One start serves the whole table, so events pile up and back() reads the newest. The closing
    // count of 4 shows that no milestone sent a second attribution event.
    StartServices();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AttributionEventsManager::SendMilestone(c.milestone);
        const auto& sent = services->Attribution().Events().back();
        EXPECT_EQ(sent.token, services->Config().Get(engine::service_keys::AttributionEvent(c.name)));
        EXPECT_EQ(sent.partnerParameter, c.name);
        EXPECT_EQ(sent.partnerValue, c.message);
        const auto& mirror = services->Analytics().Events().back();
        EXPECT_EQ(mirror.name, c.name);
        EXPECT_TRUE(mirror.parameters.empty());
    }
    EXPECT_EQ(services->Attribution().Events().size(), std::size(cases));
}

TEST_F(AnalyticsAndAttributionTest, OnlyAnAuthorisedTrackingAnswerGrantsTheMediationConsent) {
    struct Case {
        int status;
        std::optional<bool> consent;
    };
    // Status 3 ends in a consent of true, while 2 and 0 leave the consent unset, which is not the
    // same as false.
    for (const Case& c : {Case{3, true}, Case{2, std::nullopt}, Case{0, std::nullopt}}) {
        SCOPED_TRACE(c.status);
        RestartEngine();
        scripts.attribution.trackingStatus = c.status;
        StartServices();
        auto* startup = Object("AttributionStartup").AddComponent<AttributionStartup>();
        startup->_androidAppToken = "k8v2q9m4x7pz";
        Frames(2);
        // Holds for all three statuses: a tracking answer other than 3 does not keep attribution
        // from starting.
        EXPECT_TRUE(services->Attribution().Started());
        EXPECT_EQ(services->Mediation().Consent(), c.consent);
    }
}

}  // namespace

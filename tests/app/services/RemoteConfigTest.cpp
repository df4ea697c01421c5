/*
 * Checks how the start-up ends after a remote config fetch, how the app version is held against
 * the remote minimum, and which values the static getters give. ischecked is the release the other
 * services wait for: it comes with the fetch's answer or, failing that, after 10 s of real time,
 * but not while an update is demanded. A test scripts the fetch with Remote before StartUp, then
 * runs frames for the answer or real time for the bound. The getters fall back to their defaults
 * whenever a remote value is missing or unusable.
 */
#include <gtest/gtest.h>

#include "app/services/CheckVersion.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "tests/app/services/LaunchFixture.h"

namespace {

using launch_testing::LaunchTest;

class RemoteConfigTest : public LaunchTest {
protected:
    // The app version goes into the device state before the services start. No frame is run here,
    // so a test can add objects or look at the state before the fetch is answered.
    RemoteConfigInitial* StartUp(const std::string& appVersion = "1.0") {
        engine::Device::State().appVersion = appVersion;
        StartServices();
        auto& object = Object("RemoteConfigInitial");
        auto& popup = Object("versionCheckObj", &object.transform());
        popup.SetActive(false);
        auto* remote = object.AddComponent<RemoteConfigInitial>();
        remote->versionCheckObj = popup;
        return remote;
    }
    void Remote(engine::RemoteFetch fetch, std::vector<std::pair<std::string, std::string>> values = {}) {
        scripts.remote.fetch = fetch;
        scripts.remote.remoteValues = std::move(values);
    }
};

TEST_F(RemoteConfigTest, EachFetchRoadEndsTheStartUpOrLeavesItToTheBound) {
    struct Case {
        const char* name;
        engine::RemoteFetch fetch;
        // This and the failure reason matter only to a fetch that fails; the other cases leave
        // them at their zero values.
        engine::TaskOutcome failedTask;
        engine::FetchFailure failure;
        bool checkedAtOnce;
        double interstitialTimer;
    };
    // A timer of 3 proves the remote value was taken and 10 that the default stayed. Not every
    // failure releases at once: the unlisted reason waits for the bound just like a fetch without
    // an answer.
    const Case cases[] = {
        {"success with remote values", engine::RemoteFetch::Ok, {}, {}, true, 3},
        {"offline: faulted with reason error", engine::RemoteFetch::Fail, engine::TaskOutcome::Faulted,
         engine::FetchFailure::Error, true, 10},
        {"throttled", engine::RemoteFetch::Fail, engine::TaskOutcome::Completed, engine::FetchFailure::Throttled, true,
         10},
        {"another failure reason", engine::RemoteFetch::Fail, engine::TaskOutcome::Completed,
         engine::FetchFailure::Other, false, 10},
        {"no answer at all", engine::RemoteFetch::Hang, {}, {}, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Remote(c.fetch, {{"RQT527_interstitial_timer", "3"}});
        scripts.remote.failedTask = c.failedTask;
        scripts.remote.failure = c.failure;
        auto* remote = StartUp();
        Frames(10);
        EXPECT_EQ(remote->ischecked, c.checkedAtOnce);
        EXPECT_FALSE(remote->showVersionPopup);
        EXPECT_DOUBLE_EQ(RemoteConfigInitial::InterstitialTimer(), c.interstitialTimer);
        EXPECT_TRUE(RemoteConfigInitial::RateUsPopuplActive()) << "default on";
        EXPECT_TRUE(Called("remote: fetch (cacheAge=0)"));
        EXPECT_TRUE(services->RemoteConfig().UncaughtExceptionsFatal());
        // The bound of 10 s of real time releases the others with the defaults.
        RunUntilRealtime(9.9);
        // Just before the bound nothing may have changed, and 0.2 s later every case is released.
        EXPECT_EQ(remote->ischecked, c.checkedAtOnce);
        RunUntilRealtime(10.1);
        EXPECT_TRUE(remote->ischecked);
    }
}

TEST_F(RemoteConfigTest, AMinimumVersionAboveTheAppsKeepsTheUpdatePopUpAndScenesBlocked) {
    struct Case {
        const char* name;
        const char* app;
        const char* checkVersion;
        const char* minimum;
        bool demanded;
    };
    // Parts compare as numbers, so 1.10 is newer than 1.9.9 although it sorts lower as text. A
    // part that is missing ranks below one that is 0, which puts 1.4 under 1.4.0.
    const Case cases[] = {
        {"1.3.9 below 1.4.0", "1.3.9", "true", "1.4.0", true},
        {"1.4 ranks below 1.4.0", "1.4", "true", "1.4.0", true},
        {"the same version", "1.4.0", "true", "1.4.0", false},
        {"a newer app", "1.10", "true", "1.9.9", false},
        {"an empty minimum", "1.0", "true", "", false},
        {"the check switched off", "1.0", "false", "9.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Remote(engine::RemoteFetch::Ok, {{"RQT527_check_version", c.checkVersion},
                                         {"RQT527_check_build_version", c.minimum}});
        auto* remote = StartUp(c.app);
        Frames(10);
        EXPECT_EQ(remote->versionCheckObj->activeSelf(), c.demanded);
        EXPECT_EQ(remote->ischecked, !c.demanded);
        // One second past the bound, to show that time alone does not lift a demanded update.
        RunUntilRealtime(11);
        EXPECT_EQ(remote->ischecked, !c.demanded) << "the bound never releases a demanded update";
    }
}

// Needs no fixture, since the comparison is a static function that works on its two texts alone.
TEST(RemoteConfigVersion, VersionsOfTwoToFourWholeNumbersCompareByPart) {
    struct Case {
        const char* current;
        const char* required;
        bool lower;
        bool warned;
    };
    // The first differing part decides, so 2.0 beats 1.99.99.99. One part, five parts, an empty
    // part, a sign, a letter or a number too large for an int makes the text invalid. The answer
    // is then "not lower" with a warning, so a malformed minimum demands no update.
    const Case cases[] = {
        {"1.3.9", "1.4.0", true, false},   {"1.4", "1.4.0", true, false},     {"1.4.0", "1.4", false, false},
        {"2.0", "1.99.99.99", false, false}, {"1.2.3.4", "1.2.3.5", true, false}, {"1.0", "", false, true},
        {"1", "1.0", false, true},         {"1.0", "1.2.3.4.5", false, true}, {"1.0", "1..2", false, true},
        {"1.0", "-1.2", false, true},      {"1.0", "1.2a", false, true},      {"1.0", "99999999999.0", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " vs " + c.required);
        engine::LogCapture log;
        EXPECT_EQ(RemoteConfigInitial::IsVersionLower(c.current, c.required), c.lower);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Invalid version format. Expected format: x.y.z"), c.warned);
    }
}

TEST_F(RemoteConfigTest, ARemoteTimerThatCannotBeADurationGivesTheDefaultWithAWarning) {
    struct Case {
        const char* text;
        double interstitialMinutes;
        double rateUsSeconds;
    };
    // The same text feeds a timer in minutes and one in seconds, with defaults 10 and 20. Zero and
    // surrounding spaces are accepted. As minutes, 6000000000 is over 11,000 years and is refused;
    // as seconds it is about 190 years and is kept.
    const Case cases[] = {
        {"3", 3, 3},        {" 4.5 ", 4.5, 4.5}, {"0", 0, 0},         {"abc", 10, 20}, {"", 10, 20},
        {"inf", 10, 20},    {"nan", 10, 20},     {"-5", 10, 20},      {"1e300", 10, 20},
        // Beyond the date range as minutes, but a sane number of seconds.
        {"6000000000", 10, 6000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RestartEngine();
        Remote(engine::RemoteFetch::Ok, {{"RQT527_interstitial_timer", c.text}, {"RQT527_seconds_rateus", c.text}});
        auto* remote = StartUp();
        Frames(10);
        ASSERT_TRUE(remote->ischecked);
        // Opened after the start-up, so only the warnings of the two getters below are counted.
        engine::LogCapture log;
        EXPECT_DOUBLE_EQ(RemoteConfigInitial::InterstitialTimer(), c.interstitialMinutes);
        EXPECT_DOUBLE_EQ(RemoteConfigInitial::RateUsPopupTimer(), c.rateUsSeconds);
        // Each default means one warning: "abc" gives 1 + 1 = 2 and 6000000000 gives 1 + 0 = 1.
        // This works only while no valid case is itself 10 minutes or 20 seconds.
        const int expectedWarnings = (c.interstitialMinutes == 10) + (c.rateUsSeconds == 20);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), expectedWarnings);
    }
}

TEST_F(RemoteConfigTest, CheckVersionMirrorsTheSwitchNotTheComparison) {
    // The app is 2.0 and the minimum 1.0, so the comparison demands nothing and only the switch
    // can raise the pop-up.
    Remote(engine::RemoteFetch::Ok, {{"RQT527_check_version", "true"}, {"RQT527_check_build_version", "1.0"}});
    auto* remote = StartUp("2.0");
    auto& popup = Object("versionPopup");
    auto* check = Object("CheckVersion").AddComponent<CheckVersion>();
    check->versionPopup = popup;
    Frames(1);
    EXPECT_FALSE(popup.activeSelf()) << "the switch is off until the remote values are activated";
    EXPECT_TRUE(check->done);
    Frames(10);
    ASSERT_TRUE(remote->showVersionPopup);
    EXPECT_TRUE(remote->ischecked) << "no update is demanded";
    EXPECT_TRUE(popup.activeSelf());
    // Closed by hand; the next frame opens it again, so the switch is applied on later frames too
    // and not just once.
    popup.SetActive(false);
    Frames(1);
    EXPECT_TRUE(popup.activeSelf()) << "kept up while the switch is on";
}

TEST_F(RemoteConfigTest, WithoutAnyValueTheGettersGiveTheDefaults) {
    StartServices();  // no start-up: the service never installs its defaults
    // The two switches differ when nothing is known: interstitials are off, while the rate-us
    // offer is on.
    EXPECT_FALSE(RemoteConfigInitial::InterstitialActive());
    EXPECT_DOUBLE_EQ(RemoteConfigInitial::InterstitialTimer(), 10);
    EXPECT_DOUBLE_EQ(RemoteConfigInitial::OpenAppAdTimer(), 7);
    EXPECT_TRUE(RemoteConfigInitial::RateUsPopuplActive());
    EXPECT_DOUBLE_EQ(RemoteConfigInitial::RateUsPopupTimer(), 20);
}

}  // namespace
